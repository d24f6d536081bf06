#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "../core/CoreSceneFixture.h"
#include "engine/app/DriverCommandSet.h"
#include "engine/app/DriverScript.h"
#include "engine/app/EngineDriverCommands.h"
#include "engine/app/ScriptDriver.h"
#include "game/infra/GameDriverCommands.h"

namespace {

// The game's driver commands on the main scene. `aim` turns the trainer as a finger would, so the
// trainer ends facing the monster only if the gesture, the turn rule and the command agree.
class DriverCommandsTest : public CoreSceneFixture {
protected:
    // Runs a script to its end (or `maxFrames`) and returns the driver's exit status.
    int Run(std::string_view text, int maxFrames = 300)
    {
        engine::DriverCommandSet commands;
        engine::EngineDriverCommands::Register(commands);
        GameDriverCommands::Register(commands);
        auto parsed = engine::DriverScript::Parse(text, commands, "aim.txt");
        EXPECT_TRUE(parsed.script) << parsed.error;
        if (!parsed.script) return -1;
        engine::ScriptDriverOptions options;
        options.reporter = [this](std::string_view line) { reported.emplace_back(line); };
        auto& driver = engine::ScriptDriver::Install(engine, commands, *parsed.script, options);
        for (int i = 0; i < maxFrames && !engine.IsQuitRequested(); ++i) Frames(1);
        return driver.Finish();
    }

    // Degrees between the trainer's facing and the direction to `target`, on the ground.
    float YawOff(const Monster& target) const
    {
        const engine::Transform& aim = parts.player->character->GetTransform();
        const engine::Vector3 forward = aim.Forward();
        const engine::Vector3 to = target.GetTransform().GetPosition() - aim.GetPosition();
        float off = (std::atan2(forward.x, forward.z) - std::atan2(to.x, to.z)) * engine::math::Rad2Deg;
        off = std::remainder(off, 360.0f);
        return std::abs(off);
    }

    // A one-step level with a wild monster ahead, Playing.
    void PlayOneStep()
    {
        Boot({{{0, 0, 0}, {{6, 0, 8}}}});
        game->SetState(GameStates::Playing);
        Frames(2);
    }

    // A two-step level, Playing, whose first step has just been emptied: the trainer jumps on.
    void EmptyTheFirstOfTwoSteps()
    {
        Boot({{{0, 0, 0}, {{0, 0, 6}}}, {SecondLanding, {{0, 0, 17}}}});
        game->SetState(GameStates::Playing);
        Frames(2);
        Monster* first = MonstersOf(0)[0];
        first->TakeDamage(first->hp);
    }

    std::string LastReport() const { return reported.empty() ? "" : reported.back(); }
    float DistanceToSecondLanding() const
    {
        return glm::distance(parts.player->GetTransform().GetPosition(), SecondLanding);
    }

    static constexpr engine::Vector3 SecondLanding{0, 0, 11};
    std::vector<std::string> reported;
};

struct AimCase {
    const char* name;  // the case's name in the test's
    std::vector<engine::Vector3> enemies;
    float stepYaw;        // the trainer's step turned by this many degrees
    bool firstIsDead;     // the nearest one has fallen: the next one is the target
    std::size_t target;   // the monster it must face
};

void PrintTo(const AimCase& c, std::ostream* out)
{
    *out << c.name;
}

class AimCaseTest : public DriverCommandsTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimCaseTest, TurnsToTheNearestLivingMonsterOfThatName)
{
    const AimCase& c = GetParam();
    Boot({{{0, 0, 0}, c.enemies}});
    parts.player->GetTransform().SetEulerAngles({0, c.stepYaw, 0});
    game->SetState(GameStates::Playing);
    Frames(2);
    const std::vector<Monster*> monsters = MonstersOf(0);
    ASSERT_EQ(monsters.size(), c.enemies.size());
    if (c.firstIsDead) monsters[0]->TakeDamage(monsters[0]->hp);
    Frames(1);
    EXPECT_EQ(Run("aim Monster\nexpect state Playing\nquit"), 0) << LastReport();
    EXPECT_LT(YawOff(*monsters[c.target]), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Targets, AimCaseTest,
                         ::testing::Values(AimCase{"NearerOfTwo", {{6, 0, 8}, {-20, 0, 3}}, 0, false, 0},
                                           AimCase{"BehindOnATurnedStep", {{-3, 0, -8}}, 30, false, 0},
                                           AimCase{"PastAFallenOne", {{2, 0, 2}, {-12, 0, 9}}, 0, true, 1}),
                         [](const ::testing::TestParamInfo<AimCase>& info) { return std::string(info.param.name); });

TEST_F(DriverCommandsTest, FailsAsAnUnmetExpectationWhenTheTrainerCannotTurn)
{
    Boot({{{0, 0, 0}, {{6, 0, 8}}}});
    Frames(2);
    EXPECT_EQ(Run("aim Monster"), 3) << "at home the trainer does not turn";
    EXPECT_GT(YawOff(*MonstersOf(0)[0]), 30.0f);
}

TEST_F(DriverCommandsTest, FailsWhenNoLivingMonsterHasThatName)
{
    PlayOneStep();
    EXPECT_EQ(Run("aim Dragon"), 2);
    EXPECT_NE(LastReport().find("no living monster named Dragon"), std::string::npos) << LastReport();
}

TEST_F(DriverCommandsTest, WaitStepHoldsTheScriptUntilTheTrainerHasLandedThere)
{
    EmptyTheFirstOfTwoSteps();
    // The step empties, 1.5 s pass, then a jump of 2 s: not there within 3 s, there within 6.
    EXPECT_EQ(Run("wait step 2 3"), 3) << LastReport();
    EXPECT_GT(DistanceToSecondLanding(), 0.01f);
}

TEST_F(DriverCommandsTest, WaitStepAndStateEndOnceReached)
{
    EmptyTheFirstOfTwoSteps();
    EXPECT_EQ(Run("wait state Playing 0.1\nwait step 2 6\nexpect state Playing\nquit"), 0) << LastReport();
    EXPECT_LT(DistanceToSecondLanding(), 0.01f);
    EXPECT_TRUE(MonstersOf(1)[0]->isActive) << "the step's monsters wake as the trainer lands";
}

TEST_F(DriverCommandsTest, WaitStateFailsAsAnUnmetExpectationWhenTheTimeRunsOut)
{
    PlayOneStep();
    EXPECT_EQ(Run("wait state Win 0.5"), 3);
    EXPECT_NE(LastReport().find("the state Playing on step 1 after 0.5 s"), std::string::npos) << LastReport();
}

// The game's waits are bounded like the engine's: a wait for a state or a step longer than a day
// is refused before the game starts, not played until the machine gives up.
TEST(GameDriverCommandsParseTest, WaitsLongerThanADayAreRefused)
{
    engine::DriverCommandSet commands;
    engine::EngineDriverCommands::Register(commands);
    GameDriverCommands::Register(commands);
    for (const char* line : {"wait state Win 86400.5", "wait step 2 100000000000000000000000000000000000000000000000000"}) {
        SCOPED_TRACE(line);
        const engine::DriverScriptParse parsed = engine::DriverScript::Parse(line, commands, "flow.txt");
        EXPECT_FALSE(parsed.script);
        EXPECT_NE(parsed.error.find("flow.txt:1: "), std::string::npos) << parsed.error;
        EXPECT_NE(parsed.error.find("SECONDS must be from 0 to 86400"), std::string::npos) << parsed.error;
    }
    EXPECT_TRUE(engine::DriverScript::Parse("wait state Win 86400\nwait step 2 0.5", commands).script);
}

}  // namespace
