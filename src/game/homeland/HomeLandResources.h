#pragma once

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/BonusType.h"
#include "game/core/NVBehaviour.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// One row of the owned-bonus panel: the bonus's name, round icon, description and owned count.
struct HomeLandResourceObject {
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> des;
    engine::Ref<engine::Text> own;  // "拥有：N"
};

// The panel of the home land menu that shows how much of each consumable the player owns, kept up
// to date as the counts change. Row i (node[i], with children "Title", "Icon", "Des" and "Have")
// shows bonusType[i]; it must have a row for every type DataManager.BonusChangeHandler carries
// (leaf food, monster berries, forest springs).
//
// Lifecycle: Awake (the menu's first display) fills the rows from Game.GetBonusData and
// Game.GetBonusOwnCount and listens to DataManager.BonusChangeHandler for the rest of its life.
class HomeLandResources final : public NVBehaviour {
    ENGINE_COMPONENT(HomeLandResources)
public:
    std::vector<engine::Ref<engine::GameObject>> node;
    std::vector<BonusType> bonusType;  // the bonus of each row, same length as node
    std::map<BonusType, HomeLandResourceObject> homeLandResourceObjects;

    // Rewrites the row's owned count.
    void BonusOwnUpdate(BonusType type);

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
};
