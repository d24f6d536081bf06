/*
 * Runs the dialog that settles a failed capture. Show pauses the game and keeps the slot and the
 * handler; the buttons then lead to Cancel or to a reward video, and both ways end in Hide(bool),
 * which resumes time and passes the answer to the handler.
 */
#include "game/core/MenuFailCapture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/channel/QvCanvas.h"
#include "game/channel/SDKManager.h"
#include "game/core/Game.h"

void MenuFailCapture::Awake()
{
    AMenu::Awake();
    for (const engine::Ref<engine::Button>& button : {bYes, bCancel})
        if (button)
            button->onClick.AddListener(this, [this] {
                if (_gate.TryBegin(*this)) Cancel();
            });
    if (bReward)
        bReward->onClick.AddListener(this, [this] {
            if (!_gate.TryBegin(*this)) return;
            _gate.ShowVideo(SDKManager::Vi_ForceCatch, [this] { Hide(true); });
        });
}

void MenuFailCapture::Show(int id, const std::string& name, std::function<void(bool sure)> closeHandler)
{
    AMenu::Display();
    GetTime().SetTimeScale(0);
    const CaptureManager* captures = captureManager();
    capture = captures ? captures->GetCapture(id) : nullptr;
    if (!capture) engine::log::Error("MenuFailCapture: no capture slot {}", id);
    if (tTitle) tTitle->SetText(name + TitleSuffix);
    CloseHandler = std::move(closeHandler);
    if (bReward) bReward->GetGameObject()->SetActive(SDKManager::IsAdReady(SDKManager::Vi_ForceCatch, false));
    QvCanvas::HideMiniVideo();
    QvCanvas::ShowNative(nativeRect.Get());
}

void MenuFailCapture::Cancel()
{
    // Show leaves capture null when the id has no slot or there is no manager; then no life is
    // taken and no repair check runs, yet the dialog still closes with false.
    if (capture) {
        if (CaptureManager* captures = captureManager()) captures->CounsumeCaptureLife(capture->Id);
        if (const Game* g = game(); g && g->menuAllCaptures) g->menuAllCaptures->CheckRepair(capture);
    }
    SDKManager::ShowInterstitial(SDKManager::Int_CatchFail, false);
    Hide(false);
}

void MenuFailCapture::Hide(bool sure)
{
    AMenu::Hide();
    QvCanvas::HideNative();
    // Time resumes before the handler runs, so a handler that pauses again, as Show does, is not
    // undone.
    GetTime().SetTimeScale(1);
    // The member is cleared before the call, so a handler that opens the dialog again keeps the
    // new CloseHandler it sets.
    std::function<void(bool)> handler = std::move(CloseHandler);
    CloseHandler = nullptr;
    if (handler) handler(sure);
}

void MenuFailCapture::RemapRefs(const engine::RefRemap& remap)
{
    remap(bYes);
    remap(bReward);
    remap(bCancel);
    remap(tTitle);
    remap(nativeRect);
}
