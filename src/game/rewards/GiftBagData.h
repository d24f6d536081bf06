#pragma once

#include <optional>
#include <vector>

#include "engine/time/DateTime.h"
#include "game/rewards/IGiftBagData.h"

namespace engine {
class PrefStore;
class Scene;
}  // namespace engine

// The gift bag's content and its day: the event period, the distributions in the order of the day,
// and what of them can be claimed now. One instance is shared by the home menu's button and the
// panel; it reads "now" (SetDateNow) from the game's clock and its flags from the preference store
// of the scene it is bound to.
//
// Saved straight in the preference store: "RewardGiftBagDate" (the local date-time of the last
// daily reset, default "1970-1-1") and the distributions' "Distribute_" flags. The first check on a
// later calendar date resets every flag before anything is listed. Nothing is claimable
//   - outside the event (before the start date's midnight, after the finish date's midnight),
//   - while the clock reads an earlier date than the last reset (it was set back), until the date
//     catches up,
// so no distribution can be claimed twice on one date. A saved reset date that does not parse is
// logged and read (and stored) as now: no reset that day.
class GiftBagData final : public IGiftBagData {
public:
    static constexpr const char* RewardGiftBagDate = "RewardGiftBagDate";
    static constexpr const char* DefaultDate = "1970-1-1";

    std::vector<DistributionData> distributionDatas;  // in the order of the day
    PeriodTime rewardDate;
    engine::DateTime dateTimeNow;          // as taken by SetDateNow
    std::vector<int> ListUnclaimedRewards; // indices claimable now, in array order
    std::optional<int> CurDistributionData;  // the index offered for claiming

    // The scene whose clock and preference store the data uses; set before any other call.
    void Bind(const engine::Scene* scene) { _scene = scene; }

    void SetRewardDate(const PeriodTime& period) override { rewardDate = period; }
    void SetDistributionDatas() override;
    const PeriodTime& GetRewardDate() const override { return rewardDate; }
    const std::vector<DistributionData>& GetDistributionTimes() const override { return distributionDatas; }
    bool CheckRewardDate() const override;
    void CheckDistributionTimes() override;
    void GetReward() override;
    void Reward() override;

    void SetDateNow();
    // When the next distribution comes: the first of today neither claimed nor reached, else the
    // first of tomorrow unless tomorrow is the finish date or later; none outside the event.
    std::optional<engine::DateTime> GetNextRewardDate() const;
    // The offered distribution, or null.
    const DistributionData* Current() const;

private:
    engine::PrefStore* Prefs() const;
    // The saved date of the last reset, mended when it does not parse.
    engine::DateTime LastResetDate() const;

    const engine::Scene* _scene = nullptr;
};
