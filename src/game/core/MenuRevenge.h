#pragma once

#include "engine/core/Ref.h"
#include "game/core/AMenu.h"
#include "game/core/MenuActionGate.h"

namespace engine {
class Button;
}

// The lose menu's variant after a stadium defeat: fight the trainer again, or skip the stadium for a
// video.
//
// Each time it becomes visible (OnEnable): bNext shows only while "pass_rnpt" is ready (with the
// statistics event).
// bRevenge: state Home (the stadium's map is built again), then "game_fail" for the other channels
// (isOppo false) when its per-level switch is on.
// bNext: the "pass_rnpt" video (Vi_PassLevel); on success the level's map choice is forgotten
// (ResourcesManager.mapLast), the saved level advances (DataManager.NextLevel)
// and the state becomes Home.
//
// Lifecycle: Awake wires both buttons.
class MenuRevenge : public AMenu {
    ENGINE_COMPONENT(MenuRevenge)
public:
    engine::Ref<engine::Button> bRevenge;
    engine::Ref<engine::Button> bNext;

    void Revenge();

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void PassLevel();

    MenuActionGate _gate;
};
