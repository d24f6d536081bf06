#pragma once

#include "engine/core/Ref.h"
#include "game/core/NVBehaviour.h"

namespace engine {
class Button;
class InputField;
}

// The debug panel of test packages of the cheat kind only (ulm.AndroidManager's PackageMode "3");
// players never see it. The level menu holds its level row, which ends the level at once so that
// automated runs reach the result screens and the failed-capture dialog without playing for them;
// the home menu holds its home row, which sets up a save without playing for it. A panel shows the
// buttons it was given.
//   bWin          the map's last step is cleared: Steps.LevelWin (state Win, the sound "Win")
//   bLose         the player is reached: Player.Lose
//   bFailCapture  the capture with the empty cube in hand fails as the capture rule's unlucky draw
//                 does: the failed-capture dialog for the current step's first monster, whose answer
//                 the cube carries out (a forced capture catches the monster, a declined one shows
//                 the cross). Nothing without an empty cube in hand or a monster on the step.
//   bAddMonster   a new slot holding the species whose id is typed in inputNumber (an id with no
//                 species is refused with a toast)
//   bAddGoods     five of each consumable
//   bSetLevel     the saved level becomes the number typed in inputNumber (from 1); the home
//                 screen is refreshed for it, and the next map is the new level's
//   bClockHour    the game's clock moves an hour forward (the home land produces for it)
//
// Lifecycle: Awake wires the buttons; OnEnable shows the row only in the cheat package.
class CheatPanel : public NVBehaviour {
    ENGINE_COMPONENT(CheatPanel)
public:
    engine::Ref<engine::Button> bWin;
    engine::Ref<engine::Button> bLose;
    engine::Ref<engine::Button> bFailCapture;
    engine::Ref<engine::InputField> inputNumber;
    engine::Ref<engine::Button> bAddMonster;
    engine::Ref<engine::Button> bAddGoods;
    engine::Ref<engine::Button> bSetLevel;
    engine::Ref<engine::Button> bClockHour;

    static constexpr int GoodsCount = 5;  // of each consumable, per press

    void Win();
    void Lose();
    void FailCapture();
    void AddMonster(int monsterId);
    void AddGoods();
    void SetLevel(int level);
    void ClockHour();

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    // The number typed in inputNumber; -1 when there is none or it is not a whole number.
    int TypedNumber() const;
    void OnEnable() override;
};
