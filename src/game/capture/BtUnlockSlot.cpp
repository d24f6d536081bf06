/*
 * Turns a rewarded video into one more capture slot. A click requests the video; its callback runs
 * Unlock, which adds the slot through CaptureManager, then announces it to
 * AddEmptyCaptureHandler's listeners. Each enable rescales the button by whether an ad is ready.
 */
#include "game/capture/BtUnlockSlot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/capture/CaptureManager.h"
#include "game/channel/AndroidManager.h"
#include "game/channel/SDKManager.h"
#include "game/rewards/AchivementController.h"

engine::Event<const std::shared_ptr<Capture>&> BtUnlockSlot::AddEmptyCaptureHandler;

void BtUnlockSlot::RemapRefs(const engine::RefRemap& remap)
{
    remap(iReward);
    remap(freeObj);
    remap(button);
}

void BtUnlockSlot::Awake()
{
    NVBehaviour::Awake();
    if (!button) button = GetComponent<engine::Button>();
    // Returns before the click listener is added, so a switched-off test button has no way to
    // request a video.
    if (isTest && !IsTestPackage()) {
        GetGameObject()->SetActive(false);
        return;
    }
    if (!button) return;
    button->onClick.AddListener(this, [this] {
        // The callback may outlive this button, so it captures a Ref and tests it instead of using
        // a bare this.
        engine::Ref<BtUnlockSlot> self = this;
        SDKManager::ShowVideo(SDKManager::Vi_AddSlot, [self] {
            if (self) self->Unlock();
        });
    });
}

bool BtUnlockSlot::IsTestPackage()
{
    const ulm::AndroidManager* android = ulm::AndroidManager::Instance();
    // Without an AndroidManager the mode is none, so the result is false.
    const ulm::PackageMode mode = android ? android->PcgMode() : ulm::PackageMode::none;
    return mode == ulm::PackageMode::common || mode == ulm::PackageMode::sucai || mode == ulm::PackageMode::cheat;
}

void BtUnlockSlot::OnEnable()
{
    RefreshScale();
}

void BtUnlockSlot::Unlock()
{
    CaptureManager* captures = captureManager();
    if (!captures) return;
    const std::shared_ptr<Capture> capture = captures->AddCapture();
    // Upgrade before the event, so listeners hear of the slot afterwards.
    if (isTest) captures->UpgradeCapture(capture->Id);
    AddEmptyCaptureHandler.Invoke(capture);
    if (isTest)
        if (AchivementController* achievements = AchivementController::Instance()) achievements->FinishAdvancedCapture();
}

void BtUnlockSlot::RefreshScale()
{
    const float scale = SDKManager::IsAdReady(SDKManager::Vi_AddSlot, true) ? ShownScale : 0.0f;
    GetTransform().SetLocalScale(engine::Vector3(scale));
    if (freeObj) freeObj->GetTransform().SetLocalScale(engine::Vector3(scale));
}
