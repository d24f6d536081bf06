#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/monsters/CaptureCube.h"

namespace {

using Outcome = CaptureCube::CaptureOutcome;

struct RuleCase {
    const char* name;
    bool capturable;
    bool isSuper;
    int savedLevel;
    double successShare;  // expected share of Success over the draws
    Outcome otherwise;    // the outcome when it is not a success
};

// The capture rule over many seeded draws: certain outcomes must hold every time, chances within
// a couple of percent of their value (10 000 draws: one standard deviation is under 0.5 %).
TEST(CaptureRuleTest, DecidesByMonsterSlotAndSavedLevel)
{
    const RuleCase cases[] = {
        {"level 1 catches every capturable monster", true, false, 1, 1.0, Outcome::FailMenu},
        {"a super slot catches every capturable monster", true, true, 7, 1.0, Outcome::FailMenu},
        {"from level 2 an ordinary slot catches 70 %", true, false, 2, 0.70, Outcome::FailMenu},
        {"the 70 % holds at any later level", true, false, 30, 0.70, Outcome::FailMenu},
        // A real drawn from [1, 100] below 60: 59 parts of 99.
        {"a super slot catches the uncapturable at 60 %", false, true, 4, 59.0 / 99.0, Outcome::FailMenu},
        {"an ordinary slot never catches the uncapturable: the cross", false, false, 1, 0.0, Outcome::Cross},
        {"... whatever the level", false, false, 9, 0.0, Outcome::Cross},
    };
    constexpr int Draws = 10000;
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Random random(1234);
        int successes = 0, others = 0;
        for (int i = 0; i < Draws; ++i) {
            const Outcome outcome = CaptureCube::DecideCapture(c.capturable, c.isSuper, c.savedLevel, random);
            if (outcome == Outcome::Success)
                ++successes;
            else if (outcome == c.otherwise)
                ++others;
        }
        EXPECT_EQ(successes + others, Draws) << "no third outcome";
        EXPECT_NEAR(static_cast<double>(successes) / Draws, c.successShare, 0.02);
    }
}

TEST(CaptureRuleTest, CertainOutcomesDrawNothingFromTheGenerator)
{
    engine::Random used(99), untouched(99);
    CaptureCube::DecideCapture(true, false, 1, used);
    CaptureCube::DecideCapture(true, true, 5, used);
    CaptureCube::DecideCapture(false, false, 5, used);
    EXPECT_EQ(used.Range(0, 1 << 30), untouched.Range(0, 1 << 30)) << "the game's one generator is not advanced";
}

}  // namespace
