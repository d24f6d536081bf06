/*
 * Drives the game's timers with a real engine stepped by hand in frames of 1/30 s, so elapsed time
 * is a frame count and no test waits on the clock. Callbacks add to local counters, which the
 * tests compare with the frames stepped. The fixture starts the bootstrap first and then asks for
 * the manager, since asking earlier gives null. The remaining tests build their own engines to
 * check which scene the manager lands in.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/infra/TimerManager.h"

namespace {

// An engine whose main scene holds only its bootstrap, as the scene builder starts one.
struct BootstrappedEngine {
    BootstrappedEngine()
    {
        engine::RoutineScheduler::Install(engine);
        engine.GetScene().CreateGameObject("GameManager")->AddComponent<GameManager>();
    }
    ~BootstrappedEngine() { engine.Quit(); }

    engine::Engine engine{1};
};

class TimerManagerFixture : public ::testing::Test {
protected:
    TimerManagerFixture() : timers(TimerManager::Instance()) {}

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 30.0f, 0);
    }
    // Frames until `count` reaches `target`, at most `limit`.
    int FramesUntil(const int& count, int target, int limit = 1000)
    {
        // The count is read after the step, so the result is at least 1 even if the target was
        // already met.
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (count >= target) return frame;
        }
        // -1 lies outside the tolerance of the expected counts, so a callback that never comes
        // fails the test.
        return -1;
    }

    // Must stay above `timers`: members are built in declaration order, and the bootstrap has to
    // exist when the constructor asks for the instance.
    BootstrappedEngine world;
    engine::Engine& engine = world.engine;
    TimerManager* timers = nullptr;
};

TEST_F(TimerManagerFixture, IsOneInstanceOnItsOwnObject)
{
    ASSERT_NE(timers, nullptr);
    EXPECT_EQ(TimerManager::Instance(), timers);
    EXPECT_EQ(timers->GetGameObject()->GetName(), "(Singleton)UITimerManager");
}

// Made on first use in the scene of the main scene's bootstrap, whoever asks first; each new main
// scene gets its own, never one in a scene that is gone.
TEST(TimerManagerTest, FirstUseMakesItInTheMainSceneWithoutAnError)
{
    {
        // The log's count is compared with its earlier value, as other tests in the process may
        // have logged errors.
        const std::size_t errors = engine::log::GetCount(engine::log::Level::Error);
        BootstrappedEngine first;
        TimerManager* timers = TimerManager::Instance();
        ASSERT_NE(timers, nullptr);
        EXPECT_EQ(timers->GetScene(), &first.engine.GetScene());
        EXPECT_EQ(engine::log::GetCount(engine::log::Level::Error), errors);
    }
    BootstrappedEngine second;
    TimerManager* timers = TimerManager::Instance();
    ASSERT_NE(timers, nullptr);
    EXPECT_EQ(timers->GetScene(), &second.engine.GetScene());
    EXPECT_EQ(second.engine.GetScene().FindByName("(Singleton)UITimerManager"), timers->GetGameObject());
}

TEST(TimerManagerTest, BeforeAnyMainSceneThereIsNoneAndOneErrorLine)
{
    const std::size_t errors = engine::log::GetCount(engine::log::Level::Error);
    engine::Engine bare{1};
    EXPECT_EQ(TimerManager::Instance(), nullptr);
    EXPECT_EQ(engine::log::GetCount(engine::log::Level::Error), errors + 1);
}

TEST_F(TimerManagerFixture, DelayedCallsFireOnceAfterTheirWait)
{
    int zero = 0, later = 0, cleared = 0;
    timers->AddDelayInvoke(0, [&] { ++zero; });
    timers->AddDelayInvoke(1, [&] { ++later; });
    timers->AddDelayInvoke(0.5f, [&] { ++cleared; })->ClearHandle();
    Step();
    EXPECT_EQ(zero, 1) << "a zero wait fires at the next step";
    EXPECT_EQ(later, 0);
    // One frame has already run, so 30 - 1 = 29 remain; the tolerance absorbs float rounding.
    EXPECT_NEAR(FramesUntil(later, 1), 29, 1) << "one second of 1/30 s frames, the first one included";
    Step(60);
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(cleared, 0);
    EXPECT_EQ(timers->GetDelayCount(), 0u) << "a cleared timer still runs out and leaves";
}

TEST_F(TimerManagerFixture, LoopsFireAfterTheirInitialTimeThenEachPeriod)
{
    Step();
    int calls = 0;
    auto loop = timers->AddLoopInvoke(2, 1, {[&] { ++calls; }});
    EXPECT_NEAR(FramesUntil(calls, 1), 60, 1);
    // Counting restarts at the first call, so this measures the 1 s period alone, not the 2 s
    // before it.
    EXPECT_NEAR(FramesUntil(calls, 2), 30, 1);
    loop->ClearHandle();
    Step(60);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(timers->GetLoopCount(), 1u) << "a cleared loop keeps its place until removed";
    timers->RemoveLoopHandle(loop);
    EXPECT_EQ(timers->GetLoopCount(), 0u);

    int immediate = 0;
    timers->AddLoopInvoke(0, 5, {[&] { ++immediate; }});
    Step();
    EXPECT_EQ(immediate, 1) << "no initial time: fires at the next step";
}

TEST_F(TimerManagerFixture, TimeScaleZeroFreezesTimers)
{
    Step();
    int calls = 0;
    timers->AddDelayInvoke(0.1f, [&] { ++calls; });
    timers->AddLoopInvoke(0.1f, 0.1f, {[&] { ++calls; }});
    engine.GetTime().SetTimeScale(0);
    Step(90);
    EXPECT_EQ(calls, 0);
    engine.GetTime().SetTimeScale(1);
    // 10 frames are 0.33 s: room for the delayed call and up to three loop calls, of which two in
    // all are enough.
    Step(10);
    EXPECT_GE(calls, 2);
}

TEST_F(TimerManagerFixture, SavedTimeScale)
{
    engine::Time& time = engine.GetTime();
    timers->ChangeTimeScale(0);
    // This saves the current 0 over the 1 saved by the first call, so recovery has only 0 to
    // return to.
    timers->ChangeTimeScale(0);
    timers->RecoveryTimeScale();
    EXPECT_EQ(time.GetTimeScale(), 0) << "the second pause saved the paused scale";
    timers->InitTimeScale();
    timers->ChangeTimeScale(0.5f);
    // The temporary change leaves the saved 1 alone, so recovery gives 1, not 0.5.
    timers->TempChangeTimeScale(0);
    EXPECT_EQ(timers->curTimeScale, 1);
    timers->RecoveryTimeScale();
    EXPECT_EQ(time.GetTimeScale(), 1);
}

TEST_F(TimerManagerFixture, LerpTimeScaleReachesItsTargetAndCallsBackOnce)
{
    Step();
    engine.GetTime().SetTimeScale(0.5f);
    int done = 0;
    timers->LerpTimeScale(0.5f, 1.0f, 1.0f, [&] { ++done; });
    // 90 frames are 3 s, long enough for a repeated callback to show.
    Step(90);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(engine.GetTime().GetTimeScale(), 1.0f);
}

TEST_F(TimerManagerFixture, BroadcastsEveryFrameAndEveryStep)
{
    int frames = 0, steps = 0;
    timers->UpdateEvent.AddListener([&] { ++frames; });
    timers->FixedUpdateEvent.AddListener([&] { ++steps; });
    Step(30);
    EXPECT_EQ(frames, 30);
    // Fixed steps follow time, not frames: about 50 fall in this one second, so some frames run
    // more than one.
    EXPECT_NEAR(steps, 50, 2);
}

}  // namespace
