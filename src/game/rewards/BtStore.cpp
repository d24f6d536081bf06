/*
 * Runs a store item that is unlocked by watching a number of videos. A click passes the gate and
 * reaches OnPurchase; the watched video then raises the count that DataManager holds under
 * SaveKey, and ShowVideoTimes redraws the item from it and tells whether Reward is due.
 */
#include "game/rewards/BtStore.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/channel/SDKManager.h"
#include "game/core/DataManager.h"

void BtStore::Awake()
{
    NVBehaviour::Awake();
    // A button assigned beforehand is kept; otherwise the item's own object is searched for one.
    if (!_bPrepare) _bPrepare = GetGameObject()->GetComponent<engine::Button>();
    if (_bPrepare)
        _bPrepare->onClick.AddListener(this, [this] {
            if (_gate.TryBegin(*this)) OnPurchase();
        });
}

void BtStore::Start()
{
    OnItemStart();
}

int BtStore::VideoCount()
{
    DataManager* data = dataManager();
    return data ? data->GetShopItemVideoTimes(SaveKey()) : 0;
}

bool BtStore::ShowVideoTimes()
{
    const int n = VideoCount();
    const bool unlocked = n >= videoTimes;
    if (objUnlock) objUnlock->SetActive(unlocked);
    if (_bPrepare) _bPrepare->interactable = !unlocked;
    // With 2 of 3 videos watched the label ends in 2/3; at 3 it changes to the unlocked text.
    if (tPrice) tPrice->SetText(unlocked ? std::string("已解锁") : fmt::format("解锁{}/{}", n, videoTimes));
    return unlocked;
}

void BtStore::OnPurchase()
{
    engine::Ref<BtStore> self = this;
    _gate.ShowVideo(SDKManager::Vi_Shop, [self] {
        if (self) self->OnVideoWatched();
    });
}

void BtStore::OnVideoWatched()
{
    if (DataManager* data = dataManager()) data->AddShopItemVideoTimes(SaveKey());
    // The count is raised first, so the last video needed already reads as unlocked here.
    if (ShowVideoTimes()) Reward();
}

void BtStore::RemapRefs(const engine::RefRemap& remap)
{
    NVBehaviour::RemapRefs(remap);
    remap(objUnlock);
    remap(tPrice);
    remap(_bPrepare);
}
