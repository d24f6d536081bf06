/*
 * Drives RoutineScheduler through an Engine stepped in frames of 1/30 s and checks the exact frame
 * in which each coroutine gets past its waits. The coroutines write frame numbers into a journal
 * through pointers, and the tests compare it with frames worked out by hand. Routines advance only
 * inside Step, so whatever a test does between two Steps takes effect at the next tick. What the
 * pointers refer to must outlive the routines using them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class Owner : public Component {
    ENGINE_COMPONENT(Owner)
};

using Journal = std::vector<std::uint64_t>;  // frame numbers at which a routine passed its marks

// Counts its own destruction: lives in a routine's frame to show that the frame was destroyed.
struct FrameProbe {
    int* destroyed;
    ~FrameProbe() { ++*destroyed; }
};

// Takes pointers because a coroutine's frame keeps copies of its parameters, and the journal has
// to be the test's own.
Routine Marks(const Time* time, Journal* journal)
{
    journal->push_back(time->GetFrameCount());
    co_await WaitForSeconds(1.0);
    journal->push_back(time->GetFrameCount());
    co_await NextFrame();
    journal->push_back(time->GetFrameCount());
    co_await WaitForSecondsRealtime(0.1);  // 0.1 s is three frames of 1/30 s
    journal->push_back(time->GetFrameCount());
}

// Writes the frame two after the one it first runs in: begun in frame 1, it writes 3.
Routine WaitTwoFrames(const Time* time, Journal* journal)
{
    co_await NextFrame();
    co_await NextFrame();
    journal->push_back(time->GetFrameCount());
}

Routine Nested(const Time* time, Journal* journal)
{
    co_await WaitTwoFrames(time, journal);
    journal->push_back(time->GetFrameCount());
    co_await WaitTwoFrames(time, journal);
}

// Has no end of its own, so its probe can be destroyed only by the scheduler dropping the frame.
Routine Forever(const Time* time, Journal* journal, int* destroyed)
{
    FrameProbe probe{destroyed};
    for (;;) {
        journal->push_back(time->GetFrameCount());
        co_await NextFrame();
    }
}

// Puts the probe one level down: stopping this routine must destroy the awaited child's frame as
// well.
Routine ForeverInChild(const Time* time, Journal* journal, int* destroyed)
{
    co_await Forever(time, journal, destroyed);
}

Routine Until(const bool* flag, const Time* time, Journal* journal)
{
    co_await WaitUntil([flag] { return *flag; });
    journal->push_back(time->GetFrameCount());
}

Routine Throws(int* destroyed)
{
    FrameProbe probe{destroyed};
    // Makes the exception come out of a resumed routine, not out of its first run.
    co_await NextFrame();
    throw std::runtime_error("boom");
}

class RoutineSchedulerTest : public ::testing::Test {
protected:
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 30.0f, 0.0);
    }
    std::uint64_t Frame() { return engine.GetTime().GetFrameCount(); }
    // Every call makes a new object, so stopping or destroying one owner leaves the others alone.
    Owner& NewOwner(const char* name = "Owner") { return *engine.GetScene().CreateGameObject(name)->AddComponent<Owner>(); }

    Journal journal;
    int destroyed = 0;
    Engine engine{3};  // last: torn down first, while the journal still exists
    // Initialised from engine, as is time below, so both must stay declared after it.
    RoutineScheduler& scheduler = RoutineScheduler::Install(engine);
    const Time* time = &engine.GetTime();
};

TEST_F(RoutineSchedulerTest, WaitsCountFromTheFrameTheRoutineReachesThem)
{
    scheduler.Start(NewOwner(), Marks(time, &journal));
    EXPECT_TRUE(journal.empty()) << "the body first runs at the scheduler's tick";
    // Five frames more than the last mark needs, so a routine that ran on would show in the
    // journal.
    Step(40);
    // Frame 1 runs the body; one second of game time later is frame 31; the next frame 32; 0.1 s of
    // unscaled time after that, frame 35.
    EXPECT_EQ(journal, (Journal{1, 31, 32, 35}));
    EXPECT_EQ(scheduler.GetRunningCount(), 0u);
}

TEST_F(RoutineSchedulerTest, InvokeCallsOnceAfterTheDelay)
{
    std::vector<std::uint64_t> calls;
    const RoutineHandle h = scheduler.Invoke(NewOwner(), 0.5, [&] { calls.push_back(Frame()); });
    EXPECT_TRUE(scheduler.IsRunning(h));
    // The wait is armed in frame 1 and lasts 15 frames, which gives frame 16; the rest would
    // expose a second call.
    Step(30);
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{16}));
    EXPECT_FALSE(scheduler.IsRunning(h));
}

TEST_F(RoutineSchedulerTest, GameTimeWaitsFreezeAtTimeScaleZeroRealTimeOnesDoNot)
{
    Owner& owner = NewOwner();
    int game = 0, real = 0;
    scheduler.Invoke(owner, 1.0, [&] { ++game; });
    scheduler.Invoke(owner, 1.0, [&] { ++real; }, true);
    scheduler.Start(owner, WaitTwoFrames(time, &journal));
    // Set before the first Step, so the game time wait is armed with time standing still and has
    // its full second left after 60 frames.
    engine.GetTime().SetTimeScale(0);
    Step(60);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(journal.size(), 1u) << "NextFrame runs on while paused";

    engine.GetTime().SetTimeScale(1);
    // 29 frames are just short of a second. The two that follow pass it by one frame, so rounding
    // in the sum of 1/30 steps cannot decide the result.
    Step(29);
    EXPECT_EQ(game, 0);
    Step(2);
    EXPECT_EQ(game, 1);
}

TEST_F(RoutineSchedulerTest, WaitUntilResumesAtTheFirstTickItHoldsAndAtOnceIfItAlreadyDoes)
{
    bool flag = false;
    Owner& owner = NewOwner();
    scheduler.Start(owner, Until(&flag, time, &journal));
    Step(5);
    EXPECT_TRUE(journal.empty());
    // Set after frame 5, so the tick of frame 6 is the first to see it.
    flag = true;
    Step(1);
    EXPECT_EQ(journal, (Journal{6}));

    scheduler.Start(owner, Until(&flag, time, &journal));
    Step(1);
    EXPECT_EQ(journal, (Journal{6, 7})) << "a condition that holds does not cost a frame";
}

TEST_F(RoutineSchedulerTest, AwaitedRoutineRunsInPlaceThenTheCallerContinues)
{
    scheduler.Start(NewOwner(), Nested(time, &journal));
    Step(10);
    // Child ends in frame 3 (started frame 1, two NextFrames), the caller continues in frame 3, the
    // second child ends in frame 5.
    EXPECT_EQ(journal, (Journal{3, 3, 5}));
}

TEST_F(RoutineSchedulerTest, StopByHandleAndStopAllByOwner)
{
    Owner& a = NewOwner("A");
    Owner& b = NewOwner("B");
    // Each callback adds its own decimal digit, so the final 100 says that only b's ran. The 0.1 s
    // waits are armed in frame 1 and due in frame 4, after the stops.
    int fired = 0;
    const RoutineHandle stopped = scheduler.Invoke(a, 0.1, [&] { fired += 1; });
    scheduler.Invoke(a, 0.1, [&] { fired += 10; });
    scheduler.Invoke(b, 0.1, [&] { fired += 100; });
    const RoutineHandle loop = scheduler.Start(b, ForeverInChild(time, &journal, &destroyed));
    Step(1);
    scheduler.Stop(stopped);
    EXPECT_FALSE(scheduler.IsRunning(stopped));
    scheduler.Stop(stopped);  // a stale handle is harmless
    scheduler.Stop(RoutineHandle{});
    scheduler.StopAll(a);
    Step(1);
    scheduler.Stop(loop);
    EXPECT_EQ(destroyed, 1) << "a stopped routine's frame, child included, is destroyed at once";
    Step(10);
    EXPECT_EQ(fired, 100);
    EXPECT_EQ(journal, (Journal{1, 2}));
    EXPECT_EQ(scheduler.GetRunningCount(), 0u);
}

TEST_F(RoutineSchedulerTest, RoutineDiesWithItsOwnerAndWhenItsObjectIsDeactivated)
{
    Owner& doomed = NewOwner("Doomed");
    Owner& hidden = NewOwner("Hidden");
    Journal hiddenJournal;
    int fired = 0;
    scheduler.Start(doomed, ForeverInChild(time, &journal, &destroyed));
    scheduler.Invoke(doomed, 0.2, [&] { ++fired; });
    scheduler.Start(hidden, Forever(time, &hiddenJournal, &destroyed));
    Step(2);
    ASSERT_EQ(journal, (Journal{1, 2}));

    // The two ways to lose an owner differ by a frame: doomed's loop still writes in frame 3,
    // while hidden's is dropped at that tick without running.
    engine.GetScene().Destroy(doomed.GetGameObject());  // deferred: still alive in this frame
    hidden.GetGameObject()->SetActive(false);
    Step(1);
    EXPECT_EQ(journal, (Journal{1, 2, 3}));
    EXPECT_EQ(hiddenJournal, (Journal{1, 2}));
    EXPECT_EQ(destroyed, 1) << "the deactivated object's routine is destroyed at the tick";
    Step(10);
    EXPECT_EQ(journal.size(), 3u) << "nothing of a dead owner's routine resumes";
    EXPECT_EQ(destroyed, 2);
    // The 0.2 s wait would have ended in frame 7, after its owner was gone.
    EXPECT_EQ(fired, 0);

    hidden.GetGameObject()->SetActive(true);
    Step(1);
    EXPECT_EQ(hiddenJournal.size(), 2u) << "reactivation does not bring a stopped routine back";

    hidden.GetGameObject()->SetActive(false);
    EXPECT_FALSE(scheduler.Invoke(hidden, 0, [] {})) << "an inactive owner cannot start routines";
}

TEST_F(RoutineSchedulerTest, RoutineStartedDuringATickRunsAtTheNextOne)
{
    Owner& owner = NewOwner();
    std::vector<std::uint64_t> calls;
    // Starts routines while the scheduler is in the middle of its tick. If they ran in that same
    // tick, the results would be 2, 3 and 4 in place of 2, 4 and 5.
    scheduler.Invoke(owner, 0, [&] {
        calls.push_back(Frame());
        scheduler.Start(owner, WaitTwoFrames(time, &journal));
        scheduler.Invoke(owner, 0, [&] { calls.push_back(Frame()); });
    });
    Step(6);
    // The callback runs in frame 2 (its zero wait costs one frame); what it starts first runs in
    // frame 3: the zero wait is armed there and fires in frame 4, the two frames end in frame 5.
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{2, 4}));
    EXPECT_EQ(journal, (Journal{5}));
}

TEST_F(RoutineSchedulerTest, ExceptionIsLoggedAndStopsOnlyThatRoutine)
{
    Owner& owner = NewOwner();
    // Compared as a difference, since errors may have been counted before this test.
    const std::size_t errors = log::GetCount(log::Level::Error);
    scheduler.Start(owner, Throws(&destroyed));
    // Started after the throwing routine, and still waiting when that one fails in frame 2, so it
    // shows that the tick goes on.
    scheduler.Start(owner, WaitTwoFrames(time, &journal));
    Step(4);
    EXPECT_EQ(log::GetCount(log::Level::Error), errors + 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(journal, (Journal{3}));
}

TEST_F(RoutineSchedulerTest, RoutineCanStopItselfAndGoesAtItsNextWait)
{
    Owner& owner = NewOwner();
    RoutineHandle self;
    int after = 0;
    // The lambda reads self by reference; it is assigned by then, because the callback waits for a
    // tick. Stop must not destroy the frame of the routine that is running, as that would take it
    // from under the code still executing.
    self = scheduler.Invoke(owner, 0, [&] {
        scheduler.Stop(self);
        ++after;  // still running: the callback completes
    });
    Step(3);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(scheduler.IsRunning(self));
}

}  // namespace
