/*
 * Turns the gift bag's JSON into a GiftBagContent, checking dates, times of day, reward counts and
 * delays along the way. A fault found here does not stop the reading: it is recorded on the reader
 * of the object it concerns and the bag is still returned. A caller therefore has to look at the
 * reader's errors before it uses the result.
 */
#include "game/rewards/GiftBagContent.h"

#include "engine/resources/JsonReader.h"
#include "game/data/ContentTables.h"

GiftBagContent GiftBagContent::Read(engine::JsonReader& content)
{
    GiftBagContent bag;
    bag.title = content.GetString("title");
    engine::JsonReader period = content.GetObject("rewardDate");
    PeriodTime& dates = bag.data.rewardDate;
    dates.startRewardYear = period.GetInt("startRewardYear");
    dates.startRewardMonth = period.GetInt("startRewardMonth");
    dates.startRewardDay = period.GetInt("startRewardDay");
    dates.finishRewardYear = period.GetInt("finishRewardYear");
    dates.finishRewardMonth = period.GetInt("finishRewardMonth");
    dates.finishRewardDay = period.GetInt("finishRewardDay");
    // The dates are tested only while the period has no errors, so a field that failed to read is
    // not reported again as a date that does not exist.
    if (!period.HasErrors()) {
        if (!dates.StartRewardDate()) period.Fail("startRewardDay", "no such date");
        if (!dates.LastRewardDate()) period.Fail("finishRewardDay", "no such date");
    }
    // Lower than any time of day, so a first distribution at 00:00:00, which gives 0, passes the
    // order test.
    int previous = -1;
    for (engine::JsonReader& row : content.GetArray("distributionDatas")) {
        DistributionData distribution;
        distribution.hours = row.GetInt("hours");
        distribution.minutes = row.GetInt("minutes");
        distribution.seconds = row.GetInt("seconds");
        if (distribution.hours < 0 || distribution.hours > 23) row.Fail("hours", "expected 0 to 23");
        if (distribution.minutes < 0 || distribution.minutes > 59) row.Fail("minutes", "expected 0 to 59");
        if (distribution.seconds < 0 || distribution.seconds > 59) row.Fail("seconds", "expected 0 to 59");
        const int time = distribution.hours * 3600 + distribution.minutes * 60 + distribution.seconds;
        // Equal times fail too: after 08:30:00, which is 30600, the next row needs at least 30601.
        // GiftBagData::GetNextRewardDate relies on this order.
        if (time <= previous) row.Fail("hours", "distributions must follow the order of the day");
        previous = time;
        for (engine::JsonReader& reward : row.GetArray("rewardDatas")) {
            DistributionRewardData paid;
            paid.bonusTypes = ContentTables::ReadBonusType(reward, "bonusTypes");
            paid.rewardCount = reward.GetInt("rewardCount");
            if (paid.rewardCount < 1) reward.Fail("rewardCount", "expected 1 or more");
            distribution.rewardDatas.push_back(paid);
        }
        bag.data.distributionDatas.push_back(std::move(distribution));
    }
    bag.InitAutoPopupTime = content.GetFloat("InitAutoPopupTime");
    bag.IntervalAutoPopupTime = content.GetFloat("IntervalAutoPopupTime");
    if (bag.InitAutoPopupTime < 0) content.Fail("InitAutoPopupTime", "expected 0 or more");
    if (bag.IntervalAutoPopupTime < 0) content.Fail("IntervalAutoPopupTime", "expected 0 or more");
    return bag;
}
