#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "game/core/BonusType.h"
#include "game/infra/CommonTools.h"

namespace {

TEST(CommonTools, WeightedIndexFollowsTheWeights)
{
    engine::Random random(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(CommonTools::RandomProbability(std::vector<int>{0, 0, 5}, random), 2);
    EXPECT_EQ(CommonTools::RandomProbability(std::vector<int>{7}, random), 0);
    EXPECT_EQ(CommonTools::RandomProbability(std::vector<int>{0, 0}, random), 0) << "no usable sum";

    std::map<int, int> counts;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) counts[CommonTools::RandomProbability(std::vector<int>{50, 30, 20}, random)]++;
    EXPECT_NEAR(counts[0] / double(draws), 0.5, 0.02);
    EXPECT_NEAR(counts[1] / double(draws), 0.3, 0.02);
    EXPECT_NEAR(counts[2] / double(draws), 0.2, 0.02);
}

TEST(CommonTools, PercentageDraw)
{
    engine::Random random(3);
    int hits = 0;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_FALSE(CommonTools::RandomProbability(1.0f, random));
        EXPECT_TRUE(CommonTools::RandomProbability(100.5f, random));
        hits += CommonTools::RandomProbability(50.5f, random);
    }
    EXPECT_NEAR(hits, 500, 60);
}

TEST(CommonTools, CalendarComparisons)
{
    using engine::DateTime;
    const DateTime lateMarch1(2026, 3, 1, 23, 59, 0), earlyMarch2(2026, 3, 2, 0, 1, 0);
    EXPECT_TRUE(CommonTools::IsNewDay(lateMarch1, earlyMarch2, false));
    EXPECT_FALSE(CommonTools::IsNewDay(lateMarch1, earlyMarch2, true)) << "two minutes are not a whole day";
    EXPECT_TRUE(CommonTools::IsNewDay(lateMarch1, DateTime(2026, 3, 3, 0, 0, 0), true));
    EXPECT_FALSE(CommonTools::IsNewDay(earlyMarch2, lateMarch1, false)) << "going back is no new day";
    EXPECT_TRUE(CommonTools::IsSameDay(DateTime(2026, 3, 1), lateMarch1));
    EXPECT_TRUE(CommonTools::CompareDay(DateTime(2025, 12, 31), DateTime(2026, 1, 1)));
    EXPECT_FALSE(CommonTools::CompareDay(DateTime(2026, 1, 1, 23), DateTime(2026, 1, 1)));
    EXPECT_TRUE(CommonTools::CompareInOneDay(DateTime(2026, 1, 1, 12), DateTime(2027, 5, 5, 12)));
    EXPECT_FALSE(CommonTools::CompareInOneDay(DateTime(2026, 1, 1, 12, 0, 1), DateTime(2026, 1, 1, 12)));
    EXPECT_DOUBLE_EQ(CommonTools::InverseSeconds(earlyMarch2, lateMarch1), -120.0);
    EXPECT_DOUBLE_EQ(CommonTools::InverseHours(DateTime(2026, 1, 1), DateTime(2026, 1, 2, 6)), 30.0);
}

TEST(CommonTools, TimeStampsRoundTrip)
{
    const engine::DateTime moment(2022, 1, 1, 20, 30, 15);
    const long long stamp = CommonTools::DateTimeToStamp(moment);
    EXPECT_EQ(CommonTools::StampToDateTime(std::to_string(stamp)), moment);
    EXPECT_FALSE(CommonTools::StampToDateTime("12.5"));
}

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
    const auto errors = [] { return engine::log::GetCount(engine::log::Level::Error); };
    const auto warnings = [] { return engine::log::GetCount(engine::log::Level::Warn); };

    auto before = errors();
    EXPECT_EQ(CommonTools::StringConverInt(" -42 "), -42);
    EXPECT_EQ(CommonTools::StringConverInt("12abc"), 0);
    EXPECT_EQ(errors(), before + 1);
    EXPECT_FLOAT_EQ(CommonTools::StringConverFloat("2.5"), 2.5f);
    EXPECT_EQ(CommonTools::StringConverFloat(""), 0.0f);
    EXPECT_EQ(errors(), before + 2);

    EXPECT_TRUE(CommonTools::StringConverBool("TRUE"));
    EXPECT_FALSE(CommonTools::StringConverBool("1"));

    before = warnings();
    EXPECT_FALSE(CommonTools::SplitIntBySign("12", '|'));
    EXPECT_EQ(warnings(), before + 1) << "check the sign";
    EXPECT_EQ(CommonTools::SplitIntBySign("1|2|3", '|'), (std::vector<int>{1, 2, 3}));
    before = errors();
    EXPECT_FALSE(CommonTools::SplitIntBySign("1|x", '|'));
    EXPECT_EQ(errors(), before + 1);
    EXPECT_EQ(CommonTools::SplitFloatBySign("1.5|2", '|'), (std::vector<float>{1.5f, 2.0f}));

    EXPECT_EQ(CommonTools::StringConvertStruct<BonusType>("rareMONSTER"), BonusType::RareMonster);
    EXPECT_EQ(CommonTools::StringConvertStruct<BonusType>("gold"), BonusType::MonsterBerry);
}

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

TEST(CommonTools, BezierCurveAgreesWithRepeatedInterpolation)
{
    const engine::Vector3 a(0, 0, 0), b(1, 2, 0), c(3, 0, 1);
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
        const engine::Vector3 p = CommonTools::Bezier2(a, b, c, t), q = CommonTools::GetPoint(a, b, c, t);
        EXPECT_NEAR(glm::distance(p, q), 0.0f, 1e-5f) << t;
    }
    const auto path = CommonTools::Bezier2Path(a, b, c, 4);
    ASSERT_EQ(path.size(), 4u);
    EXPECT_EQ(path.front(), a);
    EXPECT_NE(path.back(), c) << "the end point is not included";
    EXPECT_TRUE(CommonTools::Bezier2Path(a, b, c, 0).empty());
    EXPECT_FLOAT_EQ(CommonTools::GetAcceleratedSpeed(2, 4, 3), 2.0f);
}

}  // namespace
