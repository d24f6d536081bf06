#pragma once

#include <string>

#include "engine/core/Event.h"
#include "game/core/MenuActionGate.h"
#include "game/core/NVBehaviour.h"
#include "game/rewards/AchievementData.h"
#include "game/rewards/AchivementState.h"

// The progress of one tiered achievement: a persistent counter raised by every report (Finish) and
// the number of claims, each under its own preference key ("AchivementItemCount_" + type and
// "AchivementItemRewardCount_" + type). With k = claims + 1 the row is Over once k reaches the
// data's max, Complete (claimable) once the counter reaches condition x k, else InProgress. Reports
// count whatever the state, so a counter may run ahead of its tier.
//
// A claim (Reward, or MultiReward after a rewarded video, which multiplies it by MultiRatio) counts
// one more claim, updates the state and raises RewardInvoke with the tier's amount and the
// multiplier; the controller pays it through the reward bridge. A row that is not Complete pays
// nothing, however the claim reached it.
//
// Lifecycle: Init(data) reads the counters; until then the row is InProgress and reports are lost.
class BaseAchiItem : public NVBehaviour {
    ENGINE_COMPONENT(BaseAchiItem)
public:
    static constexpr const char* CountKey = "AchivementItemCount_";
    static constexpr const char* RewardCountKey = "AchivementItemRewardCount_";

    engine::Event<BaseAchiItem*, int, int> RewardInvoke;  // the row, the amount, the multiplier
    engine::Event<AchivementState> StateChangeInvoke;

    int FinishCount = 0;  // the progress counter
    int RewardCount = 0;  // claims made
    int MultiRatio = 3;   // the multiplier of a claim with a video

    const std::string& AchiType() const { return _data.type; }
    const AchievementData& Data() const { return _data; }
    AchivementState State() const { return _state; }
    // The description with "{0}" replaced by the current tier's target.
    std::string Des() const;
    // Complete rows first, then InProgress, then Over.
    bool CompareTo(const BaseAchiItem& other) const;

    virtual void Init(const AchievementData& data);
    virtual void SetState();
    // A report: one more on the counter, saved; the new state; StateChangeInvoke.
    virtual void Finish();
    virtual void MultiReward();
    virtual void Reward();
    virtual void IssueBonus();
    virtual void SetMultiBtnActive(bool active);

protected:
    // The tier being worked towards: claims + 1.
    int Tier() const { return RewardCount + 1; }
    void SaveCounters();
    static std::string Format(const std::string& des, int target);

    AchievementData _data;
    AchivementState _state = AchivementState::InProgress;
    int _multiple = 1;
    MenuActionGate _gate;
};
