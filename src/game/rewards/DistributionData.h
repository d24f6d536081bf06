#pragma once

#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "game/rewards/DistributionRewardData.h"

namespace engine {
class PrefStore;
}

// One distribution of the gift bag: a time of day from which its rewards can be claimed once that
// day. Its claimed flag is saved straight in the preference store under "Distribute_" followed by
// the Unix time of 1 January 2022 at its time of day read as device local time (so the key depends
// on the device's time zone): 1 claimed today, 0 not.
struct DistributionData {
    static constexpr const char* KeyPrefix = "Distribute_";

    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    bool hasReward = false;  // claimed today
    std::vector<DistributionRewardData> rewardDatas;

    // 1 January 2022 at the distribution's time of day; only the time of day matters.
    engine::DateTime DistributeTime() const;
    // The time of day of `now` is at or after the distribution's.
    bool IsDistribution(const engine::DateTime& now) const;
    // The distribution's time of day on the date of `day`.
    engine::DateTime On(const engine::DateTime& day) const;
    std::string Key() const;

    // hasReward from the saved flag (absent: not claimed).
    void Init(const engine::PrefStore& prefs);
    // Claimed (saved as 1) / not claimed (saved as 0).
    void Reward(engine::PrefStore& prefs);
    void Reset(engine::PrefStore& prefs);
};
