#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/rewards/BtStore.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Texture;
}  // namespace engine
class Monster;

// The store's legendary monster: after videoTimes videos it grants one monster of unlockedMonster
// (a slot holding it with its collection button, the slot bar refreshed and the codex told, through
// the reward bridge's monster step; then the "AllMonster" and "Monster" reports), the toast
// "已领取奖励", and its counter returns to 0 so that the monster can be earned again. Its key is
// "monster_" followed by the monster's id.
//
// It shows the display rig at dislayIndex (ResourcesManager.GetDisplayMonster): the rig is made
// under displayParent (a holder outside the canvas, active while the store is shown) at rigPosition,
// its model frozen idle on the display layer, its camera drawing into a 512 x 512 picture that
// iDisplayMonster shows. monsterName reads the legendary type's name, "·" and the monster's name.
//
// Lifecycle: Awake (the store's first display) makes the rig.
class BtStoreMonster final : public BtStore {
    ENGINE_COMPONENT(BtStoreMonster)
public:
    static constexpr int DisplayLayer = 8;  // "MonsterDisplay": only the rigs' cameras draw it
    static constexpr int PictureSize = 512;

    int dislayIndex = 0;
    engine::Ref<engine::Image> iDisplayMonster;
    int unlockedMonster = 0;  // the species granted (its id: the template "Monsters/Monster" + id)
    engine::Ref<engine::Text> monsterName;
    engine::Ref<engine::GameObject> displayParent;
    engine::Vector3 rigPosition{0, 0, 0};  // in displayParent

    std::string SaveKey() const override;
    void Reward() override;
    // The species granted; null when it did not load.
    const Monster* GetUnlockedMonster() const;
    // The picture the rig draws into; null without a rig.
    const std::shared_ptr<engine::Texture>& GetPicture() const { return _picture; }

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;

private:
    void ShowDisplayMonster();

    engine::Ref<engine::GameObject> _rig;
    std::shared_ptr<engine::Texture> _picture;
};
