#pragma once

#include "engine/core/Ref.h"
#include "game/core/AMenu.h"
#include "game/core/MenuActionGate.h"

class MenuLoseSafari;
class MenuRevenge;

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

// The result screen of a lost level, with its two inner variants: the revenge offer after a stadium
// defeat (menuRevenge) and the end of a safari run (menuLoseSafari).
//
// Display() (state Lose): shows the menu with the normal title (tNormal on, tSafari off), the native
// ad and the level label; hides the slot bar; unless the map is the stadium, the "restart_game"
// interstitial for the oppo-type channel (isOppo true).
// DisplayMenuRevenge() (the stadium, after its defeat): hides bRetry and the safari variant, displays
// menuRevenge with the normal title, hides the slot bar and shows "game_fail" (isOppo true).
// DisplayMenuSafari() (state SafariLose): shows the menu without bRetry and the revenge variant,
// displays menuLoseSafari with the safari title, shows the native ad, hides the slot bar.
// Hide(): hides the menu and both variants, brings bRetry back and, when the menu was shown, hides
// the native ad (it stands in the menu's nativeRect) and displays the slot bar again.
// bRetry: "restart_game" for the other channels (isOppo false) when its per-level switch is on; then
// state Home. The level does not advance and the map choice is kept, so the same map is built again.
//
// Lifecycle: Awake (first display) wires bRetry.
class MenuLose : public AMenu {
    ENGINE_COMPONENT(MenuLose)
public:
    engine::Ref<engine::Button> bRetry;
    engine::Ref<MenuRevenge> menuRevenge;
    engine::Ref<MenuLoseSafari> menuLoseSafari;
    engine::Ref<engine::GameObject> tNormal;  // the titles
    engine::Ref<engine::GameObject> tSafari;
    engine::Ref<engine::RectTransform> nativeRect;  // where the native ad shows, clear of the buttons

    void Display() override;
    void DisplayMenuRevenge();
    void DisplayMenuSafari();
    void Hide() override;
    void Retry();

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;

private:
    void SetTitle(bool safari);
    void HideMonsterBar();

    MenuActionGate _gate;
};
