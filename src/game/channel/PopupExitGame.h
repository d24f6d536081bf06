#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

// The game's own exit confirmation, used when the channel SDK has no exit dialog of its own. Lives on
// the channel canvas's exit element, whose back key opens it (Show).
//
// Show: the show hook when set; else the SDK's exit dialog when it has one; else, unless already
// open: remembers whether the mini-video entry is showing, shows the popup (window active, canvas
// group visible, interactive and blocking), shows the native ad, hides the mini video, pauses the
// game (TimerManager.ChangeTimeScale(0): the previous scale is kept in curTimeScale) and shows the
// "exit_game" interstitial (isOppo false).
// Hide (cancel and close buttons; nothing when not open): hides the popup, restores the time scale
// from TimerManager.curTimeScale, runs the hide hook when set, hides the native ad, and shows the
// mini video again only if it was showing when the popup opened.
// QuitGame (confirm button): without the exit hook quits the application (quitApplication, which
// the scene builder points at engine::Engine::RequestQuit); with it, runs it and hides the popup.
//
// Awake wires the three buttons and starts the popup hidden; IsActive starts false with it.
class PopupExitGame final : public engine::Component {
    ENGINE_COMPONENT(PopupExitGame)
public:
    engine::Ref<engine::Button> btnSure;
    engine::Ref<engine::Button> btnCancel;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> window;  // what shows while the popup is open
    bool showMiniVideo = false;  // the mini video was showing when the popup opened
    std::function<void()> quitApplication;

    // The popup is open.
    static inline bool IsActive = false;
    // Replace the default show, hide and quit behaviour when set. The game sets none.
    static inline std::function<void()> OnSpecialShowEvent;
    static inline std::function<void()> OnSpecialHideEvent;
    static inline std::function<void()> OnSpecialExitEvent;

    void Show();
    void Hide();
    void QuitGame();

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;

private:
    void SetShown(bool shown);
};
