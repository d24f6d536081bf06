/*
 * Pins down the results of the game's static helpers: random draws, calendar rules, time stamps,
 * conversions between text and numbers, and curves. The random tests use fixed seeds and compare
 * shares within a tolerance. Conversions report bad text through the log as well as through a
 * fallback value, so those tests compare the log's counts before and after a call. One fixture
 * changes the process's time zone and puts it back, which keeps the other tests independent of it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/BonusType.h"
#include "game/infra/CommonTools.h"

namespace {

// The draw returns an index, each with the chance its weight has in the sum. A weight of 0 has no
// share, so {0, 0, 5} yields 2 every time, while a sum of 0 falls back to index 0.
TEST(CommonTools, WeightedIndexFollowsTheWeights)
{
    engine::Random random(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(CommonTools::RandomProbability(std::vector<int>{0, 0, 5}, random), 2);
    EXPECT_EQ(CommonTools::RandomProbability(std::vector<int>{7}, random), 0);
    EXPECT_EQ(CommonTools::RandomProbability(std::vector<int>{0, 0}, random), 0) << "no usable sum";

    std::map<int, int> counts;
    // With 20000 draws a share of 0.5 strays by about 0.0035 (one standard deviation), so 0.02
    // leaves ample room and still catches a wrong weight.
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) counts[CommonTools::RandomProbability(std::vector<int>{50, 30, 20}, random)]++;
    EXPECT_NEAR(counts[0] / double(draws), 0.5, 0.02);
    EXPECT_NEAR(counts[1] / double(draws), 0.3, 0.02);
    EXPECT_NEAR(counts[2] / double(draws), 0.2, 0.02);
}

// Weights whose sum passes the int range still draw by their share: the sum is not cut to an int.
TEST(CommonTools, WeightedIndexWithASumPastTheIntRange)
{
    engine::Random random(5);
    // Two such weights add up to 4294967294, twice what an int holds.
    const int big = std::numeric_limits<int>::max();
    struct Case {
        std::vector<int> weights;
        std::vector<double> shares;
    };
    // Expected shares are each weight over the full sum. In the last case the sum is three times
    // `big`, so half of `big` gets 1/6 and `big` gets 1/3; in the second, the weight of 1 is too
    // small to show.
    for (const Case& c : std::vector<Case>{{{big, big}, {0.5, 0.5}},
                                           {{1, big, big}, {0.0, 0.5, 0.5}},
                                           {{big / 2, big, big, big / 2}, {1 / 6.0, 1 / 3.0, 1 / 3.0, 1 / 6.0}}}) {
        std::vector<int> counts(c.weights.size());
        const int draws = 6000;
        for (int i = 0; i < draws; ++i)
            ++counts[static_cast<std::size_t>(CommonTools::RandomProbability(c.weights, random))];
        for (std::size_t k = 0; k < counts.size(); ++k)
            EXPECT_NEAR(counts[k] / double(draws), c.shares[k], 0.03) << "entry " << k << " of " << c.weights.size();
    }
}

// An empty list gives a null pointer, so a caller has to test the result before reading it.
TEST(CommonTools, RandomItemOfAList)
{
    engine::Random random(9);
    const std::vector<int> none;
    EXPECT_EQ(CommonTools::ListRandomItem(none, random), nullptr);
    const std::vector<std::string> three = {"a", "b", "c"};
    std::set<std::string> drawn;
    // With even draws the chance that one of the three is missing after 60 tries is below one in a
    // billion.
    for (int i = 0; i < 60; ++i) {
        const std::string* item = CommonTools::ListRandomItem(three, random);
        ASSERT_NE(item, nullptr);
        drawn.insert(*item);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"a", "b", "c"}));
}

// The float overload takes a chance in percent. In these draws 1 does not hit once and 100.5 hits
// each time, so the ends are firm rather than merely likely.
TEST(CommonTools, PercentageDraw)
{
    engine::Random random(3);
    int hits = 0;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_FALSE(CommonTools::RandomProbability(1.0f, random));
        EXPECT_TRUE(CommonTools::RandomProbability(100.5f, random));
        hits += CommonTools::RandomProbability(50.5f, random);
    }
    // 1000 draws at about one half stray by some 16 hits, so 60 is nearly four standard
    // deviations.
    EXPECT_NEAR(hits, 500, 60);
}

// The last argument of IsNewDay chooses the rule: false asks for a later calendar date, true for
// at least 24 hours between the two moments.
TEST(CommonTools, CalendarComparisons)
{
    using engine::DateTime;
    const DateTime lateMarch1(2026, 3, 1, 23, 59, 0), earlyMarch2(2026, 3, 2, 0, 1, 0);
    EXPECT_TRUE(CommonTools::IsNewDay(lateMarch1, earlyMarch2, false));
    EXPECT_FALSE(CommonTools::IsNewDay(lateMarch1, earlyMarch2, true)) << "two minutes are not a whole day";
    // From 23:59 on March 1 to midnight on March 3 is 24 hours and one minute, just past the
    // limit.
    EXPECT_TRUE(CommonTools::IsNewDay(lateMarch1, DateTime(2026, 3, 3, 0, 0, 0), true));
    EXPECT_FALSE(CommonTools::IsNewDay(earlyMarch2, lateMarch1, false)) << "going back is no new day";
    EXPECT_TRUE(CommonTools::IsSameDay(DateTime(2026, 3, 1), lateMarch1));
    EXPECT_TRUE(CommonTools::CompareDay(DateTime(2025, 12, 31), DateTime(2026, 1, 1)));
    // The hour plays no part here, and equal dates do not count as before.
    EXPECT_FALSE(CommonTools::CompareDay(DateTime(2026, 1, 1, 23), DateTime(2026, 1, 1)));
    // Here the date is ignored and the time of day decides. Equal times pass; a first time one
    // second later does not.
    EXPECT_TRUE(CommonTools::CompareInOneDay(DateTime(2026, 1, 1, 12), DateTime(2027, 5, 5, 12)));
    EXPECT_FALSE(CommonTools::CompareInOneDay(DateTime(2026, 1, 1, 12, 0, 1), DateTime(2026, 1, 1, 12)));
    // The difference is the second argument minus the first and keeps its sign: from 00:01 back to
    // 23:59 is -120 s.
    EXPECT_DOUBLE_EQ(CommonTools::InverseSeconds(earlyMarch2, lateMarch1), -120.0);
    EXPECT_DOUBLE_EQ(CommonTools::InverseHours(DateTime(2026, 1, 1), DateTime(2026, 1, 2, 6)), 30.0);
}

// Once-a-day rules meet the calendar's edges: leap days, month ends, the turn of the year.
TEST(CommonTools, CalendarComparisonsAtMonthEndsAndLeapDays)
{
    using engine::DateTime;
    struct Case {
        DateTime before;
        DateTime after;
        bool newDay;     // IsNewDay(before, after, false)
        bool newDay24h;  // IsNewDay(before, after, true)
    };
    // The 24-hour column turns on single seconds: April 30 22:00 to May 1 21:59:59 is one second
    // short and fails, while January 31 08:00 to February 1 08:00 is exactly 24 hours and passes.
    const std::vector<Case> cases = {
        {DateTime(2024, 2, 28, 23, 59), DateTime(2024, 2, 29, 0, 1), true, false},  // into a leap day
        {DateTime(2024, 2, 29, 23, 59), DateTime(2024, 3, 1, 0, 1), true, false},   // out of it
        {DateTime(2023, 2, 28, 23, 59), DateTime(2023, 3, 1, 0, 1), true, false},   // no leap day in 2023
        {DateTime(2024, 2, 28, 12), DateTime(2024, 2, 29, 12), true, true},
        {DateTime(2024, 2, 28, 12), DateTime(2024, 3, 1, 11, 59), true, true},
        {DateTime(2026, 4, 30, 22), DateTime(2026, 5, 1, 21, 59, 59), true, false},  // 30-day month
        {DateTime(2026, 1, 31, 8), DateTime(2026, 2, 1, 8), true, true},
        {DateTime(2026, 12, 31, 23, 59, 59), DateTime(2027, 1, 1), true, false},  // the year turns
        {DateTime(2027, 1, 1), DateTime(2026, 12, 31, 23, 59, 59), false, false},  // going back
        {DateTime(2024, 2, 29), DateTime(2024, 2, 29, 23, 59, 59), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommonTools::IsNewDay(c.before, c.after, false), c.newDay) << c.before.ToString() << " -> "
                                                                             << c.after.ToString();
        EXPECT_EQ(CommonTools::IsNewDay(c.before, c.after, true), c.newDay24h) << c.before.ToString() << " -> "
                                                                               << c.after.ToString() << ", 24 h";
    }
    EXPECT_TRUE(CommonTools::IsSameDay(DateTime(2024, 2, 29), DateTime(2024, 2, 29, 23, 59, 59)));
    // One second apart, yet on different dates.
    EXPECT_FALSE(CommonTools::IsSameDay(DateTime(2024, 2, 29, 23, 59, 59), DateTime(2024, 3, 1)));
    EXPECT_TRUE(CommonTools::CompareDay(DateTime(2024, 2, 29, 23, 59, 59), DateTime(2024, 3, 1)));
    EXPECT_DOUBLE_EQ(CommonTools::InverseHours(DateTime(2024, 2, 28), DateTime(2024, 3, 1)), 48.0) << "with Feb 29";
    EXPECT_DOUBLE_EQ(CommonTools::InverseHours(DateTime(2023, 2, 28), DateTime(2023, 3, 1)), 24.0);
    EXPECT_DOUBLE_EQ(CommonTools::InverseHours(DateTime(2024, 1, 1), DateTime(2025, 1, 1)), 366 * 24.0);
}

// The stamps are Unix times of local date-times: in a zone east of UTC a local midnight is an
// earlier instant than the same midnight in UTC. The zone is set for this test only.
class CommonToolsLocalTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Copied into a string because the pointer from getenv may not survive the setenv below.
        // `saved` stays empty when TZ was not set.
        if (const char* tz = std::getenv("TZ")) saved = tz;
        // POSIX writes the offset as what must be added to local time to reach UTC, so -8 stands
        // for a zone eight hours east.
        setenv("TZ", "CST-8", 1);  // UTC+8 all year, as the players' phones
        // Makes the C library read the changed variable; the same is needed after putting it back.
        tzset();
    }
    void TearDown() override
    {
        // A variable that was not set is removed again, since an empty TZ is not the same as none.
        if (saved)
            setenv("TZ", saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::optional<std::string> saved;
};

TEST_F(CommonToolsLocalTime, TimeStampsReadDateTimesAsLocalTime)
{
    // 2022/01/01 00:00 at UTC+8 is 2021/12/31 16:00 UTC; read as UTC it would be 1640995200.
    const engine::DateTime newYear(2022, 1, 1);
    // 1640995200 - 28800 = 1640966400, the instant at which the year begins eight hours east of
    // UTC.
    EXPECT_EQ(CommonTools::DateTimeToStamp(newYear), 1640995200 - 8 * 3600);
    EXPECT_EQ(CommonTools::StampToDateTime("1640995200"), engine::DateTime(2022, 1, 1, 8));
    EXPECT_EQ(CommonTools::StampToDateTime("0"), engine::DateTime(1970, 1, 1, 8));

    const engine::DateTime moment(2024, 2, 29, 20, 30, 15);
    // There and back through text: the leap day and the odd seconds must survive.
    EXPECT_EQ(CommonTools::StampToDateTime(std::to_string(CommonTools::DateTimeToStamp(moment))), moment);
    // A stamp is a whole number of seconds; other text gives no date at all.
    EXPECT_FALSE(CommonTools::StampToDateTime("12.5"));
}

// Fields are padded to two digits. With the hour, 3725 s is 3600 + 120 + 5 and reads 01:02:05;
// without it just minutes and seconds are written.
TEST(CommonTools, ClockText)
{
    struct Case {
        float seconds;
        bool hasHour;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{75, false, "01:15"},
                                           {3725, true, "01:02:05"},
                                           {0, false, "00:00"},
                                           {3599, false, "59:59"},
                                           {3600, false, "00:00"},
                                           {59.6f, false, "00:60"}})
        EXPECT_EQ(CommonTools::FloatToTimeFormat(c.seconds, c.hasHour), c.text) << c.seconds;
}

TEST(CommonTools, TextConversionsLogTheirFailures)
{
    // The counts cover everything logged so far, so the checks compare them with a value taken
    // just before.
    const auto errors = [] { return engine::log::GetCount(engine::log::Level::Error); };
    const auto warnings = [] { return engine::log::GetCount(engine::log::Level::Warn); };

    auto before = errors();
    // Spaces around the number and a sign are accepted, but trailing letters spoil the whole text:
    // the result is 0 with one error, not 12.
    EXPECT_EQ(CommonTools::StringConverInt(" -42 "), -42);
    EXPECT_EQ(CommonTools::StringConverInt("12abc"), 0);
    EXPECT_EQ(errors(), before + 1);
    EXPECT_FLOAT_EQ(CommonTools::StringConverFloat("2.5"), 2.5f);
    EXPECT_EQ(CommonTools::StringConverFloat(""), 0.0f);
    EXPECT_EQ(errors(), before + 2);

    EXPECT_TRUE(CommonTools::StringConverBool("TRUE"));
    EXPECT_FALSE(CommonTools::StringConverBool("1"));

    before = warnings();
    // Text without the separator gives no list, not a list of one, and logs a warning instead of
    // an error.
    EXPECT_FALSE(CommonTools::SplitIntBySign("12", '|'));
    EXPECT_EQ(warnings(), before + 1) << "check the sign";
    EXPECT_EQ(CommonTools::SplitIntBySign("1|2|3", '|'), (std::vector<int>{1, 2, 3}));
    before = errors();
    // One bad entry discards the whole list, the good 1 included.
    EXPECT_FALSE(CommonTools::SplitIntBySign("1|x", '|'));
    EXPECT_EQ(errors(), before + 1);
    EXPECT_EQ(CommonTools::SplitFloatBySign("1.5|2", '|'), (std::vector<float>{1.5f, 2.0f}));

    // Upper and lower case do not matter in a name. An unknown name yields MonsterBerry, which
    // cannot be told from a real MonsterBerry by the result.
    EXPECT_EQ(CommonTools::StringConvertStruct<BonusType>("rareMONSTER"), BonusType::RareMonster);
    EXPECT_EQ(CommonTools::StringConvertStruct<BonusType>("gold"), BonusType::MonsterBerry);
}

// Amounts are cut to whole units, not rounded: 56789 is 5 times 10000 and a rest, so 5万. The
// largest unit that fits is used, which is why 1234567890 is counted in 十亿 (a thousand million)
// rather than 亿. Below 10000 the digits stand alone.
TEST(CommonTools, ChineseLargeNumbers)
{
    struct Case {
        std::uint64_t amount;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{9999, "9999"},
                                           {56789, "5万"},
                                           {1234567890, "1十亿"},
                                           {100000000, "1亿"},
                                           {9999999999999ULL, "9兆"}})
        EXPECT_EQ(CommonTools::CnCurrencyUnit(c.amount), c.text) << c.amount;
}

// Two ways to a point on the same curve must agree, the ends at 0 and 1 included. The small
// tolerance allows for rounding that differs between them.
TEST(CommonTools, BezierCurveAgreesWithRepeatedInterpolation)
{
    const engine::Vector3 a(0, 0, 0), b(1, 2, 0), c(3, 0, 1);
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
        const engine::Vector3 p = CommonTools::Bezier2(a, b, c, t), q = CommonTools::GetPoint(a, b, c, t);
        EXPECT_NEAR(glm::distance(p, q), 0.0f, 1e-5f) << t;
    }
    const auto path = CommonTools::Bezier2Path(a, b, c, 4);
    // The path holds as many points as asked for, starting exactly at the first control point; a
    // caller that needs the end must add it. Asking for 0 points gives an empty path.
    ASSERT_EQ(path.size(), 4u);
    EXPECT_EQ(path.front(), a);
    EXPECT_NE(path.back(), c) << "the end point is not included";
    EXPECT_TRUE(CommonTools::Bezier2Path(a, b, c, 0).empty());
    EXPECT_FLOAT_EQ(CommonTools::GetAcceleratedSpeed(2, 4, 3), 2.0f);
}

}  // namespace
