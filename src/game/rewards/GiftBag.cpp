/*
 * Shows one claimable distribution at a time and pays it out after a rewarded video. Display
 * refreshes the day's data and calls GetReward, which either fills the reward slots or closes the
 * panel through Hide. A finished video leads to Reward, which records the claim, pays it,
 * refreshes the home button and runs GetReward again for the next distribution. The panel and the
 * home button work on one shared GiftBagData, so a change made by either is seen by both.
 */
#include "game/rewards/GiftBag.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/channel/GameBridge.h"
#include "game/channel/QvCanvas.h"
#include "game/channel/SDKManager.h"
#include "game/core/Game.h"
#include "game/infra/CommonTools.h"
#include "game/rewards/GiftBagButton.h"
#include "game/rewards/GiftBagData.h"

void GiftBag::Awake()
{
    AMenu::Awake();
    if (btnReward)
        btnReward->onClick.AddListener(this, [this] {
            if (_gate.TryBegin(*this)) OnRewardClick();
        });
    if (btnClose)
        btnClose->onClick.AddListener(this, [this] {
            if (_gate.TryBegin(*this)) Hide();
        });
}

void GiftBag::Display()
{
    AMenu::Display();
    // Read before GetReward, which may call Hide and so use this value, and before HideMiniVideo
    // below changes what is showing.
    isShowMiniVideo = QvCanvas::IsShowingMiniVideo;
    if (data) {
        data->SetDateNow();
        data->CheckDistributionTimes();
    }
    GetReward();
    // Going on would show the native ad again after Hide had just hidden it.
    if (!IsDisplayed()) return;  // nothing to claim: it closed again
    if (btnReward) btnReward->GetGameObject()->SetActive(SDKManager::IsAdReady(SDKManager::Vi_NewYearGiftBag, true));
    QvCanvas::ShowNative(nativeRect.Get());
    QvCanvas::HideMiniVideo();
}

// Chooses the panel's state from the data: a current distribution wins over a coming one, and with
// neither the panel is disabled. The rows are redrawn first, so they are up to date after a claim
// as well. It does not refresh the date; callers do that beforehand.
void GiftBag::GetReward()
{
    if (!data) {
        SetDisableState();
        return;
    }
    data->GetReward();
    ShowRows();
    if (data->Current()) {
        SetRewardState();
    } else if (const std::optional<engine::DateTime> next = data->GetNextRewardDate()) {
        SetCountDownState(static_cast<float>(CommonTools::InverseSeconds(data->dateTimeNow, *next)));
    } else {
        SetDisableState();
    }
}

void GiftBag::SetRewardState()
{
    if (btnReward) btnReward->interactable = true;
    const DistributionData* current = data ? data->Current() : nullptr;
    const std::size_t count = current ? current->rewardDatas.size() : 0;
    const Game* owner = game();
    // Runs to the longer of the two lists, as pictures and counts may differ in number. With two
    // slots and one reward, slot 0 is filled and slot 1 hidden. Rewards beyond the slots are not
    // pictured, though Reward still pays them.
    for (std::size_t i = 0; i < std::max(imgRewards.size(), txtRewardCounts.size()); ++i) {
        const bool used = i < count;
        if (i < imgRewards.size() && imgRewards[i]) {
            imgRewards[i]->GetGameObject()->SetActive(used);
            if (used && owner) imgRewards[i]->sprite = owner->GetBonusData(current->rewardDatas[i].bonusTypes).LargeIcon;
        }
        if (i < txtRewardCounts.size() && txtRewardCounts[i]) {
            txtRewardCounts[i]->GetGameObject()->SetActive(used);
            if (used) txtRewardCounts[i]->SetText("x" + std::to_string(current->rewardDatas[i].rewardCount));
        }
    }
}

// Nothing to claim before `time` seconds from now: the panel has nothing to offer and closes.
void GiftBag::SetCountDownState(float)
{
    if (btnReward) btnReward->interactable = false;
    if (IsDisplayed()) Hide();
}

void GiftBag::SetDisableState()
{
    if (btnReward) btnReward->interactable = false;
    // Hide restarts the popup interval and switches ads, which must not happen for a panel that is
    // not open.
    if (IsDisplayed()) Hide();
}

void GiftBag::ShowRows()
{
    if (!data) return;
    const std::vector<DistributionData>& day = data->distributionDatas;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (row.root) row.root->SetActive(i < day.size());
        if (i >= day.size()) continue;
        const DistributionData& distribution = day[i];
        if (row.txtTime) row.txtTime->SetText(fmt::format("{:02}:{:02}", distribution.hours, distribution.minutes));
        if (!row.txtState) continue;
        // ListUnclaimedRewards holds indexes into distributionDatas, hence the comparison with the
        // row number. A claimed distribution is tested first and shows as claimed even if it is
        // still listed.
        const bool claimable =
            std::find(data->ListUnclaimedRewards.begin(), data->ListUnclaimedRewards.end(), static_cast<int>(i)) !=
            data->ListUnclaimedRewards.end();
        if (distribution.hasReward) row.txtState->SetText("<color=#8a8a8a>已领取</color>");
        else if (claimable) row.txtState->SetText("<color=#2fa84f>可领取</color>");
        else row.txtState->SetText("未开放");
    }
}

void GiftBag::OnRewardClick()
{
    // The video ends later, when the panel may be gone, so the callback holds a Ref and tests it.
    engine::Ref<GiftBag> self = this;
    _gate.ShowVideo(SDKManager::Vi_NewYearGiftBag, [self] {
        if (self) self->Reward();
    });
}

void GiftBag::Reward()
{
    const DistributionData* current = data ? data->Current() : nullptr;
    if (!current) return;
    // Copied because data->Reward() may move on from the current distribution; `current` is not
    // used after that call.
    const std::vector<DistributionRewardData> rewards = current->rewardDatas;
    data->Reward();
    if (GameBridge* bridge = GameBridge::Ins.Get())
        for (const DistributionRewardData& reward : rewards) bridge->IssueBonus(reward.bonusTypes, reward.rewardCount, 1, true);
    // CheckState brings the shared data's date and distribution times up to date, so the GetReward
    // that follows chooses from the refreshed day.
    if (giftBagButton) giftBagButton->CheckState();
    GetReward();
}

void GiftBag::Hide()
{
    if (engine::RoutineScheduler* routines = GetRoutines()) routines->StopAll(*this);
    // Besides restarting the interval this clears the button's autoPopup flag. Were it left set,
    // AutoPopupStep could open the panel again on the next frame.
    if (giftBagButton) giftBagButton->ResetAutoPopupTime();
    AMenu::Hide();
    if (isShowMiniVideo) QvCanvas::ShowMiniVideo();
    QvCanvas::HideNative();
}

void GiftBag::RemapRefs(const engine::RefRemap& remap)
{
    // A new Ref member has to be added here, including one inside Row. `data` is a shared_ptr and
    // is not remapped.
    remap(btnReward);
    remap(btnClose);
    for (engine::Ref<engine::Image>& image : imgRewards) remap(image);
    for (engine::Ref<engine::Text>& text : txtRewardCounts) remap(text);
    remap(giftBagButton);
    remap(nativeRect);
    for (Row& row : rows) {
        remap(row.root);
        remap(row.txtTime);
        remap(row.txtState);
    }
}
