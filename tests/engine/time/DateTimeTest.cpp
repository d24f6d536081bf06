/*
 * Checks a date and time value that counts whole seconds: its text form, calendar arithmetic,
 * comparison, weekday, and conversion to Unix time. The first tests need no time zone, because
 * civil days and seconds are counted from 1970/01/01 as written. The Unix conversions read the
 * value as local time, so their fixture switches the process-wide TZ variable and puts it back
 * after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/time/DateTime.h"

using namespace engine;

namespace {

TEST(DateTimeTest, TextRoundTripsZeroPadded)
{
    // The two arrays are matched by index, and the loop below runs over exactly five pairs, so a
    // new value needs its text and a new bound.
    const DateTime values[] = {DateTime(2026, 12, 22, 22, 40, 15), DateTime(1970, 1, 1), DateTime::MinValue(),
                               DateTime::MaxValue(), DateTime(2024, 2, 29, 7, 5, 9)};
    const char* texts[] = {"2026/12/22 22:40:15", "1970/01/01 00:00:00", "0001/01/01 00:00:00",
                           "9999/12/31 23:59:59", "2024/02/29 07:05:09"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(values[i].ToString(), texts[i]);
        EXPECT_EQ(DateTime::Parse(values[i].ToString()), values[i]) << texts[i];
    }
}

TEST(DateTimeTest, ParseIsTolerantButRejectsGarbageAndBadFields)
{
    // An expected nullopt means that the text must be refused. Accepted texts may omit leading
    // zeros, the time or just the seconds, and a fraction such as .250 is dropped. Mixed
    // separators, an hour without minutes, trailing text and fields with too many digits are
    // refused, as are dates missing from the calendar: 2000 has a February 29, 1900 has none.
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    const Case cases[] = {
        {"1970-1-1", DateTime(1970, 1, 1)},
        {"1970/1/1", DateTime(1970, 1, 1)},
        {"0001/01/01 00:00:00", DateTime::MinValue()},
        {"1/1/1", DateTime::MinValue()},
        {"2026-12-22 22:40:15", DateTime(2026, 12, 22, 22, 40, 15)},
        {"2026/12/22 22:40", DateTime(2026, 12, 22, 22, 40, 0)},
        {"2026-12-22T22:40:15", DateTime(2026, 12, 22, 22, 40, 15)},
        {"2026-12-22T22:40:15.250", DateTime(2026, 12, 22, 22, 40, 15)},
        {"  2026/3/4  5:06:07 ", DateTime(2026, 3, 4, 5, 6, 7)},
        {"2024/02/29", DateTime(2024, 2, 29)},
        {"2000/02/29", DateTime(2000, 2, 29)},
        {"", std::nullopt},
        {"garbage", std::nullopt},
        {"2026/13/01", std::nullopt},
        {"2026/00/10", std::nullopt},
        {"2026/02/30", std::nullopt},
        {"2023/02/29", std::nullopt},
        {"1900/02/29", std::nullopt},
        {"2026/04/31", std::nullopt},
        {"0000/01/01", std::nullopt},
        {"2026/01/01 24:00:00", std::nullopt},
        {"2026/01/01 23:60", std::nullopt},
        {"2026/01/01 23:59:60", std::nullopt},
        {"2026-12/22", std::nullopt},
        {"2026/12/22 22", std::nullopt},
        {"2026/12/22 22:40:15Z", std::nullopt},
        {"2026/12/22 22:40:15 extra", std::nullopt},
        {"12026/01/01", std::nullopt},
        {"2026/001/01", std::nullopt},
        {"-2026/01/01", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTime::Parse(c.text), c.expected) << '"' << c.text << '"';
}

TEST(DateTimeTest, ArithmeticCrossesMonthsYearsAndLeapDays)
{
    const DateTime t(2026, 12, 31, 23, 59, 30);
    EXPECT_EQ(t.AddSeconds(45), DateTime(2027, 1, 1, 0, 0, 15));
    EXPECT_EQ(t.AddSeconds(-86400), DateTime(2026, 12, 30, 23, 59, 30));
    EXPECT_EQ(DateTime(2024, 2, 28, 12).AddDays(1), DateTime(2024, 2, 29, 12));
    EXPECT_EQ(DateTime(2023, 2, 28, 12).AddDays(1), DateTime(2023, 3, 1, 12));
    // The span back to 2023/03/01 contains 2024/02/29, hence 366 days and not 365.
    EXPECT_EQ(DateTime(2024, 3, 1).AddDays(-366), DateTime(2023, 3, 1));
    // Results beyond either end of the range stick to that end instead of wrapping.
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());

    EXPECT_EQ(DateTime::SecondsBetween(DateTime(2026, 3, 1, 23, 59), DateTime(2026, 3, 2, 0, 1)), 120);
    EXPECT_EQ(DateTime::SecondsBetween(DateTime(2026, 3, 2), DateTime(2026, 3, 1)), -86400);
    // Year 1 to the Unix epoch: 719,162 days.
    EXPECT_EQ(DateTime::MinValue().GetCivilDays(), -719162);
    EXPECT_EQ(DateTime(1970, 1, 1).GetCivilDays(), 0);
    // 30 years of 365 days plus 7 leap days reach 2000/01/01 at 10957; January and a 29-day
    // February add 60.
    EXPECT_EQ(DateTime(2000, 3, 1).GetCivilDays(), 11017);
    // One second before the epoch is -1. Converting it back has to round down to day -1, second
    // 86399, where plain integer division would give day 0.
    EXPECT_EQ(DateTime::FromCivilSeconds(DateTime(1969, 12, 31, 23, 59, 59).GetCivilSeconds()),
              DateTime(1969, 12, 31, 23, 59, 59));
}

TEST(DateTimeTest, ComparisonDateAndDayOfWeek)
{
    const DateTime a(2026, 12, 22, 22, 40, 15);
    EXPECT_LT(DateTime(2026, 12, 22, 22, 40, 14), a);
    EXPECT_LT(a, DateTime(2026, 12, 23));
    EXPECT_GT(DateTime(2027, 1, 1), a);
    EXPECT_EQ(a.GetDate(), DateTime(2026, 12, 22));
    EXPECT_EQ(a.GetSecondsOfDay(), 22 * 3600 + 40 * 60 + 15);

    EXPECT_EQ(DateTime(1970, 1, 1).GetDayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(DateTime(2026, 12, 22).GetDayOfWeek(), DayOfWeek::Tuesday);
    EXPECT_EQ(DateTime(2000, 2, 29).GetDayOfWeek(), DayOfWeek::Tuesday);
    // Dates before 1970 have negative day numbers, so the weekday needs a remainder that is not
    // negative: -719162 lies 3 days before a multiple of 7 counted from Thursday, which gives
    // Monday.
    EXPECT_EQ(DateTime::MinValue().GetDayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(1969, 12, 31).GetDayOfWeek(), DayOfWeek::Wednesday);
}

// Unix time depends on the device's zone; fixed POSIX zones make it checkable.
class UnixTimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Copied into a string, since a later setenv may invalidate the pointer that getenv
        // returned.
        if (const char* tz = std::getenv("TZ")) saved = tz;
    }
    void TearDown() override
    {
        // An empty optional means TZ was not set at all, which is different from being set to an
        // empty text, so it is removed again.
        if (saved)
            setenv("TZ", saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static void UseZone(const char* tz)
    {
        setenv("TZ", tz, 1);
        // Makes the C library read the changed variable; without it, conversions could go on using
        // the previous zone.
        tzset();
    }
    std::optional<std::string> saved;
};

TEST_F(UnixTimeTest, ReadsTheValueAsLocalTime)
{
    UseZone("UTC0");
    EXPECT_EQ(DateTime(1970, 1, 1).ToUnixSeconds(), 0);
    EXPECT_EQ(DateTime(2022, 1, 1, 12).ToUnixSeconds(), 1641038400);
    EXPECT_EQ(DateTime::FromUnixSeconds(1641038400), DateTime(2022, 1, 1, 12));

    UseZone("CST-8");  // UTC+8, no daylight saving
    // POSIX writes the offset with the sign reversed, so -8 is east of UTC and the epoch falls at
    // 08:00 local time.
    EXPECT_EQ(DateTime(1970, 1, 1, 8).ToUnixSeconds(), 0);
    EXPECT_EQ(DateTime(2022, 1, 1, 12).ToUnixSeconds(), 1641038400 - 8 * 3600);
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1, 8));
    EXPECT_EQ(DateTime(2022, 1, 1, 12).GetCivilDays(), DateTime(2022, 1, 1).GetCivilDays())
        << "civil days ignore the zone";
}

}  // namespace
