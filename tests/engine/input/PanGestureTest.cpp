/*
 * Checks how pointer events pushed into Input turn into began, changed and ended pan events, and
 * how touches, keys and text read back for one frame. The tests push events first, then step the
 * engine, then assert, as the results are read after a frame has run. PanLog listens to one
 * recognizer and turns its events into short strings, so a whole gesture compares as one list.
 * Events pushed before the same Step are handled in push order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/PanGestureRecognizer.h"

using namespace engine;

namespace {

class InputFixture : public ::testing::Test {
protected:
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 30.0f, 0.0);
    }

    Engine engine{1};
    // Members initialise in declaration order, so the engine must stay above this reference:
    // Install needs a finished engine.
    Input& input = Input::Install(engine);
};

// Records each pan event as "began x,y", "changed x,y" (the delta) or "ended".
struct PanLog {
    // The listeners capture this, so the log must stay at its address for as long as the
    // recognizer can still raise events.
    explicit PanLog(PanGestureRecognizer& pan)
    {
        pan.began.AddListener([this](const PanGestureEvent& e) { Add("began", e.delta); });
        pan.changed.AddListener([this](const PanGestureEvent& e) { Add("changed", e.delta); });
        pan.ended.AddListener([this](const PanGestureEvent&) { lines.push_back("ended"); });
    }
    void Add(const char* what, Vector2 d)
    {
        // The int casts drop fractions towards zero, so the tests use whole pixels; a delta of
        // -1.9 would read as -1.
        lines.push_back(std::string(what) + " " + std::to_string(int(d.x)) + "," + std::to_string(int(d.y)));
    }
    std::vector<std::string> lines;
};

TEST_F(InputFixture, PanBeginsPastTheThresholdReportsMovementSinceLastEventAndEnds)
{
    PanGestureRecognizer pan(input, 10.0f);
    PanLog log(pan);

    input.PushPointerDown(3, {100, 100});
    Step();
    input.PushPointerMove(3, {104, 103});  // 5 px: below the threshold
    Step();
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(pan.IsPanning());

    // The offset (8, 6) has length 10, exactly the threshold: reaching it is enough to begin.
    input.PushPointerMove(3, {108, 106});  // 10 px from the press
    input.PushPointerMove(3, {108, 106});  // no movement: no event
    input.PushPointerMove(3, {120, 90});
    Step();
    input.PushPointerDown(4, {500, 500});  // a second finger is ignored
    input.PushPointerMove(4, {600, 600});
    input.PushPointerMove(3, {119, 95});
    Step();
    input.PushPointerUp(3, {119, 95});
    Step();

    // Each delta counts from the last reported position: 108-100 and 106-100 give 8,6, then
    // 120-108 and 90-106 give 12,-16, then 119-120 and 95-90 give -1,5. The release happens at the
    // last position and adds no further change.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"began 8,6", "changed 12,-16", "changed -1,5", "ended"}));
    EXPECT_FALSE(pan.IsPanning());

    // The next press of the other finger, still down, does not start a pan; a fresh one does.
    input.PushPointerMove(4, {610, 600});
    input.PushPointerUp(4, {610, 600});
    input.PushPointerDown(5, {0, 0});
    input.PushPointerMove(5, {0, 30});
    // A cancelled pointer ends a running pan with the same event as a release.
    input.PushPointerCancel(5);
    Step();
    // Four lines from the first pan plus two from finger 5; finger 4 added none.
    EXPECT_EQ(log.lines.size(), 6u);
    EXPECT_EQ(log.lines[4], "began 0,30");
    EXPECT_EQ(log.lines[5], "ended");
}

// A still finger must count: holding without moving is how an empty cube's beam is aimed.
TEST_F(InputFixture, ThresholdZeroBeginsAtThePressSoAStillHoldIsAPan)
{
    PanGestureRecognizer pan(input);
    PanLog log(pan);
    input.PushPointerDown(MouseFingerId, {10, 10});
    Step();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"began 0,0"}));
    EXPECT_TRUE(pan.IsPanning());
    input.PushPointerUp(MouseFingerId, {10, 10});
    Step();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"began 0,0", "ended"}));

    log.lines.clear();
    input.PushPointerDown(MouseFingerId, {10, 10});
    input.PushPointerMove(MouseFingerId, {11, 10});
    Step();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"began 0,0", "changed 1,0"}));
}

TEST_F(InputFixture, PressOnTheUIStartsNoPanUnlessThePanTakesPrecedence)
{
    // The UI claims the top half of the window.
    input.SetPointerBlocker([](const Vector2& p) { return p.y < 500; });
    PanGestureRecognizer pan(input);
    PanGestureRecognizer greedy(input);
    greedy.uiTakesPrecedence = false;
    PanLog log(pan), greedyLog(greedy);

    input.PushPointerDown(1, {100, 100});
    input.PushPointerMove(1, {100, 700});  // dragging off the UI does not turn it into a pan
    input.PushPointerUp(1, {100, 700});
    Step();
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(greedyLog.lines, (std::vector<std::string>{"began 0,0", "changed 0,600", "ended"}));

    // Where the press lands decides: this one starts on free ground, so the pan goes on when the
    // pointer moves into the blocked half.
    input.PushPointerDown(1, {100, 800});
    input.PushPointerMove(1, {100, 100});
    Step();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"began 0,0", "changed 0,-700"}));
}

TEST_F(InputFixture, RecognizerDestroyedInItsOwnHandlerIsSafe)
{
    auto pan = std::make_unique<PanGestureRecognizer>(input);
    int began = 0;
    pan->began.AddListener([&] (const PanGestureEvent&) {
        ++began;
        // This destroys the recognizer while it is still raising began, with two moves left to
        // handle. The handler must not touch the recognizer after this line.
        pan.reset();
    });
    input.PushPointerDown(1, {0, 0});
    input.PushPointerMove(1, {5, 0});
    input.PushPointerMove(1, {9, 0});
    Step();
    EXPECT_EQ(began, 1);
    EXPECT_EQ(pan, nullptr);
}

TEST_F(InputFixture, TouchesAndKeysDescribeTheFrame)
{
    input.PushPointerDown(MouseFingerId, {10, 20});
    input.PushKeyDown(Key::Back);
    input.PushText("好");
    input.PushText("a");
    input.PushPointerMove(7, {1, 1});  // a finger that is not down: dropped
    Step();
    ASSERT_EQ(input.GetTouchCount(), 1u);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetKeyDown(Key::Back));
    EXPECT_TRUE(input.GetKey(Key::Back));
    EXPECT_EQ(input.GetInputString(), "好a");
    // The press, the key and the two texts make four; the dropped move of finger 7 is not among
    // them.
    EXPECT_EQ(input.GetFrameEvents().size(), 4u);

    input.PushKeyDown(Key::Back);  // auto-repeat
    input.PushPointerMove(MouseFingerId, {15, 30});
    Step();
    // A second key down without a key up in between keeps the key held but is not a new press.
    EXPECT_FALSE(input.GetKeyDown(Key::Back));
    EXPECT_TRUE(input.GetKey(Key::Back));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(5, 10));
    EXPECT_EQ(input.GetInputString(), "");

    input.PushKeyUp(Key::Back);
    input.PushPointerUp(MouseFingerId, {15, 30});
    Step();
    EXPECT_TRUE(input.GetKeyUp(Key::Back));
    EXPECT_FALSE(input.GetKey(Key::Back));
    // A lifted touch stays listed for one frame with the phase Ended, so that readers can see it,
    // and is gone after the next step.
    ASSERT_EQ(input.GetTouchCount(), 1u);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(0, 0));
    Step();
    EXPECT_EQ(input.GetTouchCount(), 0u);
    EXPECT_FALSE(input.GetKeyUp(Key::Back));
}

}  // namespace
