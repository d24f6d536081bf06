/*
 * Pays out a store pack for a watched video. OnItemStart loads the bonus row that serves both the
 * texts and the payment; OnPurchase replaces the base class's counted purchase, and its video
 * callback goes straight to Reward, which leaves the paying to the subclass's Pay.
 */
#include "game/rewards/BtPackRewards.h"

#include <fmt/format.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/channel/GameBridge.h"
#include "game/channel/QvCanvas.h"
#include "game/channel/SDKManager.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"

void BtPackRewards::OnItemStart()
{
    // Without a game the default bonusData stays and is what the texts show.
    if (const Game* owner = game()) bonusData = owner->GetBonusData(bonusType);
    if (txtDes) txtDes->SetText(bonusData.Des + bonusData.AddDes());
    if (txtRewardCount) txtRewardCount->SetText(fmt::format("{}X{}", bonusData.Name, bonusData.RewardCount));
    if (imgIcon) imgIcon->sprite = bonusData.LargeIcon;
}

void BtPackRewards::OnPurchase()
{
    engine::Ref<BtPackRewards> self = this;
    _gate.ShowVideo(SDKManager::Vi_Shop, [self] {
        if (self) self->Reward();
    });
}

void BtPackRewards::Reward()
{
    DataManager* data = dataManager();
    // Returns before the toast, so no reward is announced when none was paid.
    if (!data) return;
    Pay(*data, bonusData.RewardCount);
    QvCanvas::ShowTips(GameBridge::TipIssued);
}

void BtPackRewards::RemapRefs(const engine::RefRemap& remap)
{
    BtStore::RemapRefs(remap);
    remap(txtDes);
    remap(txtRewardCount);
    remap(imgIcon);
}
