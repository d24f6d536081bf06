#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/core/AMenu.h"
#include "game/core/MenuActionGate.h"

namespace engine {
class Button;
class RectTransform;
}

// The back confirmation of a level (the oppo-type channel's way out): pauses the game until the
// player answers, with the "level_win" interstitial meant for that channel and the native ad.
//
// Display(callback): shows the dialog, pauses (TimerManager.ChangeTimeScale(0)), keeps the callback,
// shows "level_win" (isOppo true) and the native ad. A second Display while it is open does nothing.
// Confirm (btnConfirm): Hide, then the callback. Hide (btnCancel, btnClose): hides the dialog and the
// native ad and restores the time scale through TimerManager.RecoveryTimeScale.
//
// The dialog restores the scale it found, also when an exit popup opened over it meanwhile (the popup
// saves the paused scale 0 in the timer manager's one slot, which would otherwise keep the game
// paused after the answer).
//
// Lifecycle: Awake (first display) wires the three buttons.
class MenuConfirmBack : public AMenu {
    ENGINE_COMPONENT(MenuConfirmBack)
public:
    std::function<void()> callBack;  // run on confirmation
    engine::Ref<engine::Button> btnConfirm;
    engine::Ref<engine::Button> btnCancel;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::RectTransform> nativeRect;  // where the native ad shows, clear of the buttons

    using AMenu::Display;
    void Display(std::function<void()> callback);
    void Confirm();
    void Hide() override;

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;

private:
    MenuActionGate _gate;
    bool _open = false;
    float _timeScaleBefore = 1;
};
