/*
 * Runs the count and claim cycle of an achievement row and keeps its two counters in the scene's
 * preference store. Init loads them and SetState derives the state from them. Finish raises the
 * progress, while Reward and MultiReward lead to IssueBonus, which moves the row to its next tier.
 * Both ways save and update the state before raising events, so listeners see the finished change.
 */
#include "game/rewards/BaseAchiItem.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "game/channel/SDKManager.h"

namespace {
// Null without a scene; the counters then live in memory only.
engine::PrefStore* Prefs(const engine::Component& component)
{
    const engine::Scene* scene = component.GetScene();
    return scene ? scene->GetContext().Get<engine::PrefStore>() : nullptr;
}
}  // namespace

std::string BaseAchiItem::Format(const std::string& des, int target)
{
    try {
        // The pattern is known only at run time, so a bad one throws here and is caught below.
        return fmt::format(fmt::runtime(des), target);
    } catch (const fmt::format_error&) {
        engine::log::Error("achievement: the description '{}' is not a format of one number; shown as it is", des);
        return des;
    }
}

std::string BaseAchiItem::Des() const
{
    return Format(_data.des, _data.condition * Tier());
}

bool BaseAchiItem::CompareTo(const BaseAchiItem& other) const
{
    // Complete (1) first, then InProgress (0), then Over (2).
    auto rank = [](AchivementState state) {
        return state == AchivementState::Complete ? 0 : state == AchivementState::InProgress ? 1 : 2;
    };
    return rank(_state) < rank(other._state);
}

void BaseAchiItem::Init(const AchievementData& data)
{
    _data = data;
    if (const engine::PrefStore* prefs = Prefs(*this)) {
        FinishCount = prefs->GetInt(CountKey + _data.type, 0);
        RewardCount = prefs->GetInt(RewardCountKey + _data.type, 0);
    }
    SetState();
}

void BaseAchiItem::SetState()
{
    const int k = Tier();
    // The limit is tested first, so a high counter cannot reopen a finished row. With condition 5,
    // max 3 and one claim, k is 2: a counter of 9 is InProgress and 10 is Complete. After the
    // second claim k is 3 and the row is Over.
    if (k >= _data.max) _state = AchivementState::Over;
    else if (FinishCount < _data.condition * k) _state = AchivementState::InProgress;
    else _state = AchivementState::Complete;
}

void BaseAchiItem::SaveCounters()
{
    if (engine::PrefStore* prefs = Prefs(*this)) {
        prefs->SetInt(CountKey + _data.type, FinishCount);
        prefs->SetInt(RewardCountKey + _data.type, RewardCount);
    }
}

void BaseAchiItem::Finish()
{
    ++FinishCount;
    SaveCounters();
    SetState();
    StateChangeInvoke.Invoke(_state);
}

void BaseAchiItem::Reward()
{
    if (_state != AchivementState::Complete) return;
    // Set again for each claim, because an earlier video claim leaves its multiplier behind.
    _multiple = 1;
    IssueBonus();
}

void BaseAchiItem::MultiReward()
{
    if (_state != AchivementState::Complete) return;
    engine::Ref<BaseAchiItem> self = this;
    _gate.ShowVideo(SDKManager::Vi_Achivement, [self] {
        // Still claimable: nothing else can claim while the video covers the game.
        if (!self || self->_state != AchivementState::Complete) return;
        self->_multiple = self->MultiRatio;
        self->IssueBonus();
    });
}

void BaseAchiItem::IssueBonus()
{
    // Kept in a local because Tier() changes with RewardCount. From one claim, k is 2: tier 2 is
    // paid, and Tier() returns 3 afterwards.
    const int k = Tier();
    RewardCount = k;
    SaveCounters();
    SetState();
    RewardInvoke.Invoke(this, _data.RewardCount(k), _multiple);
    StateChangeInvoke.Invoke(_state);
}

void BaseAchiItem::SetMultiBtnActive(bool) {}
