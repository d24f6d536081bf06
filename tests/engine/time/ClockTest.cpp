/*
 * Checks three ways a clock can move: by hand, with the engine's frames, and with real time. The
 * fixture ties one clock to one Time. Each test picks or confirms a mode, sets a reading, lets
 * time pass through frames or explicit advances, then compares the reading in whole seconds.
 */
#include <gtest/gtest.h>

#include "engine/time/Clock.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class ClockTest : public ::testing::Test {
protected:
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) time.BeginFrame(1.0f / 30.0f, 0.0);
    }
    // Must stay declared before the clock, which is built from it: members are constructed in
    // declaration order.
    Time time;
    Clock clock{time};
};

TEST_F(ClockTest, ManualModeMovesOnlyWhenSetOrAdvanced)
{
    clock.SetMode(ClockMode::Manual);
    clock.Set(DateTime(2026, 12, 22, 22, 40, 15));
    Frames(90);
    EXPECT_EQ(clock.Now(), DateTime(2026, 12, 22, 22, 40, 15));

    // Twice 0.6 s is 1.2 s, so the reading moves one whole second, from :15 to :16.
    clock.Advance(0.6);
    clock.Advance(0.6);  // fractions add up across calls
    EXPECT_EQ(clock.Now(), DateTime(2026, 12, 22, 22, 40, 16));
    clock.Advance(2 * 3600);
    EXPECT_EQ(clock.Now(), DateTime(2026, 12, 23, 0, 40, 16));
    EXPECT_EQ(clock.Today(), DateTime(2026, 12, 23));
    clock.Advance(-86400);  // a clock set back
    EXPECT_EQ(clock.Now(), DateTime(2026, 12, 22, 0, 40, 16));
}

TEST_F(ClockTest, FramesModeRunsWithUnscaledTimeFromWhereItWasSet)
{
    clock.SetMode(ClockMode::Frames);
    clock.Set(DateTime(2026, 1, 1));
    time.SetTimeScale(0);  // a paused game does not stop the wall clock
    Frames(60);
    EXPECT_EQ(clock.Now(), DateTime(2026, 1, 1, 0, 0, 2));
    clock.Advance(60);
    // 2 s from before, 60 s advanced and 30 frames of 1/30 s give 00:01:03.
    Frames(30);
    EXPECT_EQ(clock.Now(), DateTime(2026, 1, 1, 0, 1, 3));

    clock.SetMode(ClockMode::Manual);  // the reading is kept, then it stands still
    Frames(30);
    EXPECT_EQ(clock.Now(), DateTime(2026, 1, 1, 0, 1, 3));
}

TEST_F(ClockTest, RealtimeModeKeepsRunningFromASetValue)
{
    ASSERT_EQ(clock.GetMode(), ClockMode::Realtime);
    EXPECT_GT(clock.Now(), DateTime(2020, 1, 1)) << "starts at the device's local time";

    const DateTime set(2030, 6, 1, 12);
    clock.Set(set);
    // Real time passes between Set and Now, so a small window is accepted instead of an exact
    // value.
    const std::int64_t drift = DateTime::SecondsBetween(set, clock.Now());
    EXPECT_GE(drift, 0);
    EXPECT_LE(drift, 5);
    clock.Advance(3600);
    EXPECT_GE(DateTime::SecondsBetween(set.AddSeconds(3600), clock.Now()), 0);
    EXPECT_LE(DateTime::SecondsBetween(set.AddSeconds(3600), clock.Now()), 5);
}

}  // namespace
