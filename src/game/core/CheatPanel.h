#pragma once

#include "engine/core/Ref.h"
#include "game/core/NVBehaviour.h"

namespace engine {
class Button;
}

// The debug row of the level menu, in test packages of the cheat kind only (ulm.AndroidManager's
// PackageMode "3"): it ends the level at once, so that automated runs reach the result screens and
// the failed-capture dialog without playing for them.
//   bWin          the map's last step is cleared: Steps.LevelWin (state Win, the sound "Win")
//   bLose         the player is reached: Player.Lose
//   bFailCapture  the capture with the empty cube in hand fails as the capture rule's unlucky draw
//                 does: the failed-capture dialog for the current step's first monster, whose answer
//                 the cube carries out (a forced capture catches the monster, a declined one shows
//                 the cross). Nothing without an empty cube in hand or a monster on the step.
//
// Lifecycle: Awake wires the buttons; OnEnable shows the row only in the cheat package.
class CheatPanel : public NVBehaviour {
    ENGINE_COMPONENT(CheatPanel)
public:
    engine::Ref<engine::Button> bWin;
    engine::Ref<engine::Button> bLose;
    engine::Ref<engine::Button> bFailCapture;

    void Win();
    void Lose();
    void FailCapture();

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void OnEnable() override;
};
