/*
 * Draws one achievement's row and turns presses on its two buttons into claims. A press passes
 * _gate, then goes to Reward or MultiReward; the overrides call BaseAchiItem and redraw the row
 * from _state, _data and the current tier. Widgets are optional: a null reference is skipped.
 */
#include "game/rewards/AchiItem.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/channel/SDKManager.h"

void AchiItem::Awake()
{
    BaseAchiItem::Awake();
    if (_btn)
        _btn->onClick.AddListener(this, [this] {
            // Both buttons share one gate, so pressing them together starts one claim, not two.
            if (_gate.TryBegin(*this)) Reward();
        });
    if (_btnMultiple)
        _btnMultiple->onClick.AddListener(this, [this] {
            if (_gate.TryBegin(*this)) MultiReward();
        });
}

void AchiItem::Init(const AchievementData& data)
{
    BaseAchiItem::Init(data);
    if (_icon) _icon->sprite = _data.icon;
    if (_imgReward) _imgReward->sprite = _data.rewardSp;
    if (_txtDes) _txtDes->SetText(Des());
    ShowRewardCount(_data.RewardCount(Tier()));
}

void AchiItem::ShowRewardCount(int amount)
{
    if (_txtRewardCount) _txtRewardCount->SetText(fmt::format("X{}", amount));
}

void AchiItem::SetButtons(bool enabled)
{
    if (_btn) _btn->interactable = enabled;
    if (_btnMultiple) _btnMultiple->interactable = enabled;
}

void AchiItem::SetState()
{
    BaseAchiItem::SetState();
    if (_objFinish) _objFinish->SetActive(_state == AchivementState::Over);
    SetButtons(_state == AchivementState::Complete);
    if (_txtDes) _txtDes->SetText(Des());
    // The target grows with the tier: with condition 10 at tier 3 it is 30, so a counter of 12
    // shows "12/30" and fills 0.4 of the bar. A counter past the target stays at 1, and a target
    // of 0 gives an empty bar instead of a division by zero.
    const int target = _data.condition * Tier();
    if (_txtProgress) _txtProgress->SetText(fmt::format("{}/{}", FinishCount, target));
    if (_imgProgress)
        _imgProgress->fillAmount = target > 0 ? std::clamp(static_cast<float>(FinishCount) / static_cast<float>(target), 0.0f, 1.0f) : 0.0f;
}

void AchiItem::Reward()
{
    // Without this check a call in another state would still show the interstitial.
    if (_state != AchivementState::Complete) return;
    BaseAchiItem::Reward();
    SDKManager::ShowInterstitial(SDKManager::Int_Achivement, false, false);
}

void AchiItem::IssueBonus()
{
    // Read before the base call, so the amount shown is that of the tier after the one just paid,
    // even if the base call changes Tier().
    const int k = Tier();
    BaseAchiItem::IssueBonus();
    ShowRewardCount(_data.RewardCount(k + 1));
}

void AchiItem::SetMultiBtnActive(bool active)
{
    if (_btnMultiple) _btnMultiple->GetGameObject()->SetActive(active);
}

void AchiItem::RemapRefs(const engine::RefRemap& remap)
{
    remap(_icon);
    remap(_imgReward);
    remap(_imgProgress);
    remap(_txtDes);
    remap(_txtProgress);
    remap(_txtRewardCount);
    remap(_btnMultiple);
    remap(_btn);
    remap(_objFinish);
}
