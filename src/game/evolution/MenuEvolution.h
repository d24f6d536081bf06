#pragma once

#include "engine/core/Ref.h"
#include "game/core/AMenu.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine
class Capture;
class Monster;

// The stats panel under the stage during an upgrade or an evolution: for an upgrade the species'
// name, the levels left to its next growth and what the coming level adds to its hit points and
// damage; for an evolution the names of both forms and the new form's stats under the slot's talent
// and level. The figures come from the Game's MonsterShowValue.
//
// The levels left count to the fixed levels 3 (the evolution) and 11 (the ultimate form, shown as
// level 11), which the monster table is made to match.
//
// `anim` plays the success flourish (its controller's default state, from the start, each time
// PlayAnim shows it). Hide shows the mini-video entry again.
class MenuEvolution : public AMenu {
    ENGINE_COMPONENT(MenuEvolution)
public:
    static constexpr int EvolveLevel = 3;     // the level at which a first or second form evolves
    static constexpr int UltimateLevel = 11;  // the level an ultimate monster shows

    engine::Ref<engine::GameObject> objEvolution;  // the two names
    engine::Ref<engine::GameObject> objUpgrade;    // the name and the levels left
    engine::Ref<engine::Text> lowLevelName;        // the current form
    engine::Ref<engine::Text> highLevelName;       // the next form
    engine::Ref<engine::Text> txtName;             // the species, during an upgrade
    engine::Ref<engine::Text> txtTips;             // the levels left
    engine::Ref<engine::Text> txtHp;
    engine::Ref<engine::Text> txtDamage;
    engine::Ref<engine::Text> txtAttackSpeed;
    engine::Ref<engine::Animator> anim;            // the success flourish
    engine::Ref<engine::Text> txtSuccess;          // the flourish's words: of an upgrade or an evolution

    // Fills and shows the panel for an evolution (isEnvolute) or an upgrade of slot `capture`, whose
    // current species is `monster`.
    void Show(bool isEnvolute, const Monster& monster, Capture& capture);
    void PlayAnim();
    void Hide() override;

    void RemapRefs(const engine::RefRemap& remap) override;
};
