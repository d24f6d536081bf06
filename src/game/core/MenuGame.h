#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/core/AMenu.h"
#include "game/core/MenuActionGate.h"

class TimeBar;

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The overlay of a level being played: the back button, the level label, the countdown bar of timed
// maps and the stadium's trainer banner.
//
// Display(): shows the menu, resets the level's capture count (Player.CaptureNums), shows the level
// label and, while the tutorial step "FirstGame" is not done, starts it (TutoManager.FirstSelect),
// which hands back clickInvoke.
// ShowSafari(visible): the stadium's banner: trainerBanner shown when `visible`, the slot bar's
// empty-cube and extra-slot buttons (gEmptyCapture, gAddCapture) only when not.
// Back(), the bBack button, in this order (each step unless an earlier one stopped):
//   1. "level_win" for the other channels (isOppo false) when its per-level switch is on;
//   2. not the oppo-type channel: state Home at once (the level's map goes, the next one is built,
//      and the steps below see that new map);
//   3. on a safari map: the back confirmation (whose confirmation sets Home) only when the channel's
//      name is exactly "oppo"; stop;
//   4. the oppo-type channel: the back confirmation, whose confirmation sets Home, then shows the
//      favor panels (Player.ShowMonsterFavor) and, when one was queued, hides the mini-video entry;
//      stop;
//   5. otherwise the favor panels, and the mini-video entry hidden when one was queued.
// So the oppo-type channel keeps the level running until the player confirms; elsewhere back leaves
// at once.
//
// Lifecycle: Awake (first display) wires bBack.
class MenuGame : public AMenu {
    ENGINE_COMPONENT(MenuGame)
public:
    engine::Ref<engine::Button> bPotions;  // nothing hands a potion to the character: not shown
    engine::Ref<engine::Button> bBack;
    engine::Ref<TimeBar> timeBanner;
    engine::Ref<engine::GameObject> trainerBanner;
    engine::Ref<engine::GameObject> gEmptyCapture;
    engine::Ref<engine::GameObject> gAddCapture;
    std::function<void()> clickInvoke;  // handed back by the tutorial; run once by the first cube press

    void Display() override;
    void ShowSafari(bool visible);
    void Back();

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;

private:
    void ConfirmBack(std::function<void()> afterHome);
    void ShowFavorPanels();

    MenuActionGate _gate;
};
