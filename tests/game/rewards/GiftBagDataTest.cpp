#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "../data/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/Clock.h"
#include "game/rewards/GiftBagData.h"

namespace {

using engine::DateTime;

// The saved flag of the distribution at `hours` o'clock: "Distribute_" and the Unix time of
// 1 January 2022 at that hour, read as local time.
std::string Key(int hours)
{
    std::tm local{};
    local.tm_year = 2022 - 1900;
    local.tm_mday = 1;
    local.tm_hour = hours;
    local.tm_isdst = -1;
    return "Distribute_" + std::to_string(static_cast<long long>(std::mktime(&local)));
}

// Distributions at 12:00 and 18:00 of an event from 1 December 2026 to 10 January 2027, on a
// preference store and a clock of its own.
class GiftBagDay {
public:
    GiftBagDay()
    {
        prefs = &engine::PrefStore::Install(engine, engine::PrefStore::CreateInMemory());
        clock = &engine::Clock::Install(engine);
        clock->SetMode(engine::ClockMode::Manual);
        data.rewardDate = {2026, 12, 1, 2027, 1, 10};
        for (int hours : {12, 18}) {
            DistributionData distribution;
            distribution.hours = hours;
            distribution.rewardDatas = {{BonusType::LeafFood, 5}};
            data.distributionDatas.push_back(distribution);
        }
        data.Bind(&engine.GetScene());
    }
    ~GiftBagDay() { engine.Quit(); }

    // The home button's refresh at `now`: the day's check, then the offer.
    void Check(const DateTime& now)
    {
        clock->Set(now);
        data.SetDateNow();
        data.CheckDistributionTimes();
        data.GetReward();
    }
    std::optional<int> Offered() const { return data.CurDistributionData; }

    engine::Engine engine;
    engine::PrefStore* prefs = nullptr;
    engine::Clock* clock = nullptr;
    GiftBagData data;
};

struct DayCase {
    const char* name;
    std::optional<std::string> lastReset;  // "RewardGiftBagDate" before the check (absent: none saved)
    bool claimed12, claimed18;            // the saved flags before the check
    DateTime now;
    std::vector<int> claimable;
    std::optional<DateTime> next;         // GetNextRewardDate
    std::optional<DateTime> nextAfterClaim;  // after claiming the offered one, if any
};

void PrintTo(const DayCase& c, std::ostream* os)
{
    *os << c.name;
}

class GiftBagDayTest : public ::testing::TestWithParam<DayCase> {};

TEST_P(GiftBagDayTest, ClaimableDistributionsAndTheNextOne)
{
    const DayCase& c = GetParam();
    GiftBagDay day;
    if (c.lastReset) day.prefs->SetString(GiftBagData::RewardGiftBagDate, *c.lastReset);
    day.prefs->SetInt(Key(12), c.claimed12);
    day.prefs->SetInt(Key(18), c.claimed18);

    day.Check(c.now);
    EXPECT_EQ(day.data.ListUnclaimedRewards, c.claimable);
    EXPECT_EQ(day.data.GetNextRewardDate(), c.next);
    if (c.claimable.empty()) {
        EXPECT_FALSE(day.Offered());
        return;
    }
    ASSERT_EQ(day.Offered(), c.claimable.front()) << "the earliest claimable one is offered";
    const int offered = *day.Offered();
    day.data.Reward();
    EXPECT_EQ(day.prefs->GetInt(Key(offered == 0 ? 12 : 18)), 1) << "claimed, saved";
    day.Check(c.now);
    EXPECT_EQ(day.data.GetNextRewardDate(), c.nextAfterClaim);
    // A second claim the same day is not on offer: the next claimable one, if any, is another.
    if (day.Offered()) {
        EXPECT_NE(*day.Offered(), offered);
    }
}

const std::string Today = "2026/12/22 08:00:00";  // the day's reset already done

INSTANTIATE_TEST_SUITE_P(
    Clock, GiftBagDayTest,
    ::testing::Values(
        DayCase{"before 12:00: a countdown to 12:00", Today, false, false, {2026, 12, 22, 11, 0, 0}, {}, DateTime{2026, 12, 22, 12}, {}},
        DayCase{"at 12:00 sharp", Today, false, false, {2026, 12, 22, 12, 0, 0}, {0}, DateTime{2026, 12, 22, 18},
                DateTime{2026, 12, 22, 18}},
        DayCase{"13:00, none claimed: 12:00, then 18:00 today", Today, false, false, {2026, 12, 22, 13, 0, 0}, {0},
                DateTime{2026, 12, 22, 18}, DateTime{2026, 12, 22, 18}},
        DayCase{"19:00, none claimed: 12:00 first, 18:00 at once after it", Today, false, false, {2026, 12, 22, 19, 0, 0},
                {0, 1}, DateTime{2026, 12, 23, 12}, DateTime{2026, 12, 23, 12}},
        DayCase{"both claimed on an ordinary day: 12:00 tomorrow", Today, true, true, {2026, 12, 22, 19, 0, 0}, {},
                DateTime{2026, 12, 23, 12}, {}},
        DayCase{"both claimed the day before the finish date: nothing more", "2027/01/09 08:00:00", true, true,
                {2027, 1, 9, 19, 0, 0}, {}, std::nullopt, {}},
        DayCase{"the next day: yesterday's claims are reset first", "2026/12/21 13:00:00", true, true,
                {2026, 12, 22, 13, 0, 0}, {0}, DateTime{2026, 12, 22, 18}, DateTime{2026, 12, 22, 18}},
        DayCase{"a first run: the default date resets the day", std::nullopt, true, false, {2026, 12, 22, 13, 0, 0}, {0},
                DateTime{2026, 12, 22, 18}, DateTime{2026, 12, 22, 18}},
        DayCase{"the clock set back a day: nothing until the date catches up", "2026/12/23 09:00:00", false, false,
                {2026, 12, 22, 19, 0, 0}, {}, DateTime{2026, 12, 23, 12}, {}},
        DayCase{"the finish date is outside the event", "2027/01/10 08:00:00", false, false, {2027, 1, 10, 13, 0, 0}, {},
                std::nullopt, {}},
        DayCase{"before the start date", "2026/11/30 08:00:00", false, false, {2026, 11, 30, 13, 0, 0}, {}, std::nullopt,
                {}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(GiftBagDay, EventDays)
{
    GiftBagDay day;
    for (auto [now, inside] : {std::pair{DateTime{2026, 11, 30, 23, 59, 59}, false}, std::pair{DateTime{2026, 12, 1}, true},
                               std::pair{DateTime{2027, 1, 9, 23, 59, 59}, true}, std::pair{DateTime{2027, 1, 10}, true},
                               std::pair{DateTime{2027, 1, 10, 0, 0, 1}, false}}) {
        day.clock->Set(now);
        day.data.SetDateNow();
        EXPECT_EQ(day.data.CheckRewardDate(), inside) << now.ToString();
    }
}

// The reset of a later day happens once: claims made after it survive the day's later checks and a
// restart (the flags are read back from the store).
TEST(GiftBagDay, ClaimsLastTheDayAndResetTheNext)
{
    GiftBagDay day;
    day.Check({2026, 12, 22, 13, 0, 0});
    day.data.Reward();
    EXPECT_EQ(day.prefs->GetString(GiftBagData::RewardGiftBagDate), "2026/12/22 13:00:00");
    GiftBagData restarted = day.data;
    restarted.distributionDatas[0].hasReward = false;
    day.clock->Set({2026, 12, 22, 23, 59, 59});
    restarted.SetDateNow();
    restarted.CheckDistributionTimes();
    EXPECT_TRUE(restarted.distributionDatas[0].hasReward);
    EXPECT_EQ(restarted.ListUnclaimedRewards, std::vector<int>{1});

    day.Check({2026, 12, 23, 12, 30, 0});
    EXPECT_FALSE(day.data.distributionDatas[0].hasReward);
    EXPECT_EQ(day.prefs->GetInt(Key(12)), 0);
    EXPECT_EQ(day.data.ListUnclaimedRewards, std::vector<int>{0});
    EXPECT_EQ(day.prefs->GetString(GiftBagData::RewardGiftBagDate), "2026/12/23 12:30:00");
}

// A saved reset date that does not parse resets nothing (today's claim stays claimed) and is stored
// again as now.
TEST(GiftBagDay, AnUnreadableResetDateResetsNothing)
{
    GiftBagDay day;
    LogCapture log;
    day.prefs->SetString(GiftBagData::RewardGiftBagDate, "yesterday-ish");
    day.prefs->SetInt(Key(12), 1);
    day.Check({2026, 12, 22, 13, 0, 0});
    EXPECT_TRUE(day.data.ListUnclaimedRewards.empty());
    EXPECT_EQ(day.prefs->GetString(GiftBagData::RewardGiftBagDate), "2026/12/22 13:00:00");
    EXPECT_TRUE(log.Has({"reset date", "does not parse"}));
}

}  // namespace
