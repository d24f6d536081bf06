#include "game/capture/BtUnlockSlot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/capture/CaptureLinks.h"
#include "game/rewards/AchivementController.h"
#include "game/channel/SDKManager.h"
#include "game/capture/CaptureManager.h"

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
    const CaptureLinks* links = CaptureLinks::Find(GetScene());
    if (isTest && !(links && links->IsTestPackage())) {
        GetGameObject()->SetActive(false);
        return;
    }
    if (!button) return;
    button->onClick.AddListener(this, [this] {
        const CaptureLinks* links = CaptureLinks::Find(GetScene());
        if (!links) return;
        engine::Ref<BtUnlockSlot> self = this;
        links->ShowVideo(SDKManager::Vi_AddSlot, [self] {
            if (self) self->Unlock();
        });
    });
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
    if (isTest) captures->UpgradeCapture(capture->Id);
    AddEmptyCaptureHandler.Invoke(capture);
    if (isTest)
        if (AchivementController* achievements = AchivementController::Instance()) achievements->FinishAdvancedCapture();
}

void BtUnlockSlot::RefreshScale()
{
    const CaptureLinks* links = CaptureLinks::Find(GetScene());
    const float scale = links && links->IsAdReady(SDKManager::Vi_AddSlot, true) ? ShownScale : 0.0f;
    GetTransform().SetLocalScale(engine::Vector3(scale));
    if (freeObj) freeObj->GetTransform().SetLocalScale(engine::Vector3(scale));
}
