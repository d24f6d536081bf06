#include "game/core/MenuConfirmBack.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/channel/QvCanvas.h"
#include "game/channel/SDKManager.h"
#include "game/infra/TimerManager.h"

void MenuConfirmBack::Awake()
{
    AMenu::Awake();
    if (btnConfirm)
        btnConfirm->onClick.AddListener(this, [this] {
            if (_gate.TryBegin(*this)) Confirm();
        });
    for (const engine::Ref<engine::Button>& button : {btnCancel, btnClose})
        if (button)
            button->onClick.AddListener(this, [this] {
                if (_gate.TryBegin(*this)) Hide();
            });
}

void MenuConfirmBack::Display(std::function<void()> callback)
{
    // A second Display while the dialog is open is ignored: it would pause again and so save the
    // pause itself (0) as the time scale to restore, leaving the game frozen after the answer; it
    // would also show the interstitial twice and replace the answer's callback.
    if (_open) return;
    AMenu::Display();
    _open = true;
    _timeScaleBefore = GetTime().GetTimeScale();
    if (TimerManager* timers = TimerManager::Instance())
        timers->ChangeTimeScale(0);
    else
        GetTime().SetTimeScale(0);
    callBack = std::move(callback);
    SDKManager::ShowInterstitial(SDKManager::Int_BackToMain, true);
    QvCanvas::ShowNative(nativeRect.Get());
}

void MenuConfirmBack::Confirm()
{
    std::function<void()> callback = std::move(callBack);
    callBack = nullptr;
    Hide();
    if (callback) callback();
}

void MenuConfirmBack::Hide()
{
    AMenu::Hide();
    if (!_open) return;
    _open = false;
    QvCanvas::HideNative();
    if (TimerManager* timers = TimerManager::Instance()) {
        timers->curTimeScale = _timeScaleBefore;
        timers->RecoveryTimeScale();
    } else {
        GetTime().SetTimeScale(_timeScaleBefore);
    }
}

void MenuConfirmBack::RemapRefs(const engine::RefRemap& remap)
{
    remap(btnConfirm);
    remap(btnCancel);
    remap(btnClose);
    remap(nativeRect);
}
