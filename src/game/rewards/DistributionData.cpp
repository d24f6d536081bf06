/*
 * Tracks one daily reward slot and its saved claim. The key and both time calculations go through
 * DistributeTime, so editing the hour, minute or second also moves the flag to another key. Init
 * must run before hasReward reflects the store.
 */
#include "game/rewards/DistributionData.h"

#include "engine/prefs/PrefStore.h"
#include "game/infra/CommonTools.h"

engine::DateTime DistributionData::DistributeTime() const
{
    return engine::DateTime(2022, 1, 1, hours, minutes, seconds);
}

bool DistributionData::IsDistribution(const engine::DateTime& now) const
{
    return CommonTools::CompareInOneDay(DistributeTime(), now);
}

engine::DateTime DistributionData::On(const engine::DateTime& day) const
{
    // For 12:30:00 this adds 45000 seconds to the start of the day.
    return day.GetDate().AddSeconds(DistributeTime().GetSecondsOfDay());
}

std::string DistributionData::Key() const
{
    return KeyPrefix + std::to_string(CommonTools::DateTimeToStamp(DistributeTime()));
}

void DistributionData::Init(const engine::PrefStore& prefs)
{
    hasReward = prefs.GetInt(Key(), 0) == 1;
}

void DistributionData::Reward(engine::PrefStore& prefs)
{
    hasReward = true;
    prefs.SetInt(Key(), 1);
}

void DistributionData::Reset(engine::PrefStore& prefs)
{
    hasReward = false;
    prefs.SetInt(Key(), 0);
}
