#pragma once

#include "engine/core/Ref.h"
#include "game/core/AMenu.h"
#include "game/core/MenuActionGate.h"

namespace engine {
class Button;
}

// The lose menu's variant at the end of a safari run without a capture: keep the safari for a video,
// or go home.
//
// Each time it becomes visible (OnEnable): bAgain shows only while "dj_rnpt" is ready (with the
// statistics event).
// bAgain: the "dj_rnpt" video (Vi_KeepSafari); on success: state Home; the level label shows the
// chosen safari's name; the map that Home just built is destroyed and a fresh instance of the chosen
// safari, created under the Game object, becomes Game.map; the home menu's safari list is hidden. The
// player then starts the same safari again with the play button.
// bNext: state Home.
//
// Lifecycle: Awake wires both buttons.
class MenuLoseSafari : public AMenu {
    ENGINE_COMPONENT(MenuLoseSafari)
public:
    engine::Ref<engine::Button> bAgain;
    engine::Ref<engine::Button> bNext;

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void KeepSafari();

    MenuActionGate _gate;
};
