#pragma once

#include <vector>

#include "game/rewards/DistributionData.h"
#include "game/rewards/PeriodTime.h"

// What the gift bag's panel and button ask of its data.
class IGiftBagData {
public:
    virtual ~IGiftBagData() = default;

    virtual void SetRewardDate(const PeriodTime& period) = 0;
    // Every distribution's claimed flag from its key.
    virtual void SetDistributionDatas() = 0;
    virtual const PeriodTime& GetRewardDate() const = 0;
    virtual const std::vector<DistributionData>& GetDistributionTimes() const = 0;
    // The event runs at the time taken by SetDateNow.
    virtual bool CheckRewardDate() const = 0;
    // The daily reset and the list of what is claimable now.
    virtual void CheckDistributionTimes() = 0;
    // The distribution offered for claiming: the first claimable one.
    virtual void GetReward() = 0;
    // Claims the offered distribution.
    virtual void Reward() = 0;
};
