#pragma once

#include "engine/core/Ref.h"
#include "game/core/AMenu.h"
#include "game/core/MenuActionGate.h"

namespace engine {
class Button;
class RectTransform;
}

// The result screen of a won level. The saved level has already advanced when it shows (Game's Win
// entry), so the label reads the level just won: "第{0}关" with DataManager.GetLevel() - 1.
//
// Display(): shows the menu, the level label of the level just won and the native ad (in nativeRect);
// the "game_win" interstitial for the oppo-type channel (isOppo true) when its per-level switch is on;
// hides the slot bar. Hide(): hides the menu and, when it was shown, the native ad, and displays the
// slot bar again.
// bNext: "game_win" for the other channels (isOppo false) when the switch is on; then state Home,
// which builds the next level's map.
//
// Lifecycle: Awake (first display) wires bNext.
class MenuWin : public AMenu {
    ENGINE_COMPONENT(MenuWin)
public:
    engine::Ref<engine::Button> bNext;
    engine::Ref<engine::RectTransform> nativeRect;  // where the native ad shows, clear of the buttons

    void Display() override;
    void Hide() override;
    void Next();

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;

private:
    MenuActionGate _gate;
};
