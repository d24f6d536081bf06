// What a phone's SDL sends, pushed into the real window's event queue: fingers (and the mouse SDL
// makes up from them) reach the input as touches, and the app leaving for the background commits
// the preferences, stops the sound and the frames, and counts the time away on return. Needs a
// GL-capable SDL video driver (SDL_VIDEODRIVER=offscreen).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

#include "engine/app/Application.h"
#include "engine/app/EngineServices.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/PanGestureRecognizer.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "platform/channel_sdk/ChannelConfig.h"
#include "platform/channel_sdk/ChannelSdk.h"

using namespace engine;

namespace {

constexpr int Width = 200;
constexpr int Height = 400;

class PhoneEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _dir = std::filesystem::path(::testing::TempDir()) /
               ("phone-events-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(_dir);
        AppOptions options;
        options.width = Width;
        options.height = Height;
        app = std::make_unique<Application>(engine, options);
        ASSERT_TRUE(app->Init()) << app->GetError();
        EngineServicesOptions serviceOptions;
        serviceOptions.prefsFile = PrefsFile();
        ASSERT_TRUE(services.Install(engine, app.get(), serviceOptions)) << services.GetError();
        input = engine.GetContext().Get<Input>();
        ASSERT_NE(input, nullptr);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own opening events
    }

    std::filesystem::path PrefsFile() const { return _dir / "prefs.db"; }

    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    static SDL_Event Finger(std::uint32_t type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    // The mouse press SDL synthesises from a touch (which == SDL_TOUCH_MOUSEID).
    static SDL_Event TouchMouse(std::uint32_t type, int x, int y)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = SDL_TOUCH_MOUSEID;
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = SDL_TOUCH_MOUSEID;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }

    static SDL_Event Lifecycle(std::uint32_t type)
    {
        SDL_Event e{};
        e.type = type;
        return e;
    }

    SDL_Event Window(std::uint8_t windowEvent) const
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        e.window.windowID = SDL_GetWindowID(app->GetWindow());
        return e;
    }

    // Destroyed in reverse: the services' input bridge leaves the window before the window goes.
    Engine engine{1};
    std::unique_ptr<Application> app;
    EngineServices services;
    Input* input = nullptr;

private:
    std::filesystem::path _dir;
};

struct ExpectedTouch {
    FingerId finger;
    Vector2 position;
    TouchPhase phase;
};

struct FingerFrame {
    std::string what;
    std::vector<SDL_Event> events;          // pushed, then one frame
    std::vector<ExpectedTouch> touches;     // the input's touches in that frame, in order
};

void ExpectTouches(const Input& input, const FingerFrame& frame)
{
    ASSERT_EQ(input.GetTouchCount(), frame.touches.size()) << frame.what;
    for (std::size_t i = 0; i < frame.touches.size(); ++i) {
        const Touch& seen = input.GetTouch(i);
        const ExpectedTouch& wanted = frame.touches[i];
        EXPECT_EQ(seen.finger, wanted.finger) << frame.what << ", touch " << i;
        EXPECT_FLOAT_EQ(seen.position.x, wanted.position.x) << frame.what << ", touch " << i;
        EXPECT_FLOAT_EQ(seen.position.y, wanted.position.y) << frame.what << ", touch " << i;
        EXPECT_EQ(seen.phase, wanted.phase) << frame.what << ", touch " << i;
    }
}

// One play of two fingers, frame by frame: SDL's 0..1 coordinates become window pixels, the mouse
// SDL makes up from the first finger (and the finger it makes up from the mouse) count nothing,
// a finger dragged off the window is held at its edge, and a second finger leaves the pan of the
// first one alone.
TEST_F(PhoneEventsTest, FingersReachTheInputAsTouches)
{
    PanGestureRecognizer pan(*input);
    std::vector<FingerId> panEvents;  // the finger of every began/changed/ended, in order
    pan.began.AddListener([&](const PanGestureEvent& e) { panEvents.push_back(e.finger); });
    pan.changed.AddListener([&](const PanGestureEvent& e) { panEvents.push_back(e.finger); });
    pan.ended.AddListener([&](const PanGestureEvent& e) { panEvents.push_back(e.finger); });

    const std::vector<FingerFrame> frames = {
        {"down, with the mouse SDL makes up from it",
         {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), TouchMouse(SDL_MOUSEBUTTONDOWN, 50, 200)},
         {{7, {50, 200}, TouchPhase::Began}}},
        {"move, with the made-up mouse motion",
         {Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f), TouchMouse(SDL_MOUSEMOTION, 100, 100)},
         {{7, {100, 100}, TouchPhase::Moved}}},
        {"a second finger comes down and moves",
         {Finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f), Finger(SDL_FINGERMOTION, 9, 0.2f, 0.1f)},
         {{7, {100, 100}, TouchPhase::Stationary}, {9, {40, 40}, TouchPhase::Began}}},
        {"the first finger leaves the window: held at its edges",
         {Finger(SDL_FINGERMOTION, 7, 1.7f, -0.3f)},
         {{7, {200, 0}, TouchPhase::Moved}, {9, {40, 40}, TouchPhase::Stationary}}},
        {"the second finger lifts",
         {Finger(SDL_FINGERUP, 9, 0.2f, 0.1f)},
         {{7, {200, 0}, TouchPhase::Stationary}, {9, {40, 40}, TouchPhase::Ended}}},
        {"a finger SDL makes up from the mouse",
         {Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
         {{7, {200, 0}, TouchPhase::Stationary}}},
        {"the first finger lifts, far outside",
         {Finger(SDL_FINGERUP, 7, -5.0f, 9.0f), TouchMouse(SDL_MOUSEBUTTONUP, 0, 400)},
         {{7, {0, 400}, TouchPhase::Ended}}},
        {"the frame after", {}, {}},
    };
    for (const FingerFrame& frame : frames) {
        for (const SDL_Event& e : frame.events) Push(e);
        app->Step();
        ExpectTouches(*input, frame);
    }
    // Began at the press, one change per move of finger 7 (the second finger none), ended at its lift.
    EXPECT_EQ(panEvents, (std::vector<FingerId>{7, 7, 7, 7}));
}

struct BackgroundCase {
    std::string what;
    std::vector<std::uint32_t> leave;   // lifecycle event types, or 0 for a minimised window
    std::vector<std::uint32_t> back;    // 0: a restored window
};

// Away and back, by each way a phone and a desktop say it: what was written is on disk at once,
// the sound and the frames stop, and on return the game time moves by one frame while the wall
// clock and real time have counted the time away.
TEST_F(PhoneEventsTest, TheBackgroundCommitsPausesAndCountsTheTimeAway)
{
    const std::vector<BackgroundCase> cases = {
        {"a phone", {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND},
         {SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND}},
        {"a minimised window", {0}, {0}},
    };
    PrefStore& prefs = *engine.GetContext().Get<PrefStore>();
    Audio& audio = *engine.GetContext().Get<Audio>();
    Clock& clock = *engine.GetContext().Get<Clock>();
    const Time& time = engine.GetTime();
    std::vector<bool> announced;
    app->backgroundChanged.AddListener([&](bool away) { announced.push_back(away); });
    app->Step();

    int round = 0;
    for (const BackgroundCase& c : cases) {
        SCOPED_TRACE(c.what);
        announced.clear();
        // Written before the frame that would commit it: only the background can save it now.
        prefs.SetInt("AWAY", ++round);
        ASSERT_TRUE(prefs.HasPendingWrites());
        for (std::uint32_t type : c.leave) Push(type ? Lifecycle(type) : Window(SDL_WINDOWEVENT_MINIMIZED));
        const std::uint64_t framesBefore = time.GetFrameCount();
        const double gameTimeBefore = time.GetUnscaledTime();
        const double realBefore = time.GetRealtimeSinceStartup();
        const double clockBefore = clock.NowSeconds();
        app->Step();

        EXPECT_TRUE(app->IsInBackground());
        EXPECT_TRUE(audio.IsPaused());
        EXPECT_FALSE(prefs.HasPendingWrites());
        {
            PrefStore::OpenResult onDisk = PrefStore::Open(PrefsFile());
            ASSERT_TRUE(onDisk.store) << onDisk.error;
            EXPECT_EQ(onDisk.store->GetInt("AWAY"), round);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        app->Step();
        EXPECT_EQ(time.GetFrameCount(), framesBefore) << "no frame runs in the background";

        for (std::uint32_t type : c.back) Push(type ? Lifecycle(type) : Window(SDL_WINDOWEVENT_RESTORED));
        app->Step();
        EXPECT_FALSE(app->IsInBackground());
        EXPECT_FALSE(audio.IsPaused());
        EXPECT_EQ(time.GetFrameCount(), framesBefore + 1);
        EXPECT_LT(time.GetUnscaledTime() - gameTimeBefore, 0.1) << "the time away is no game time";
        EXPECT_GE(time.GetRealtimeSinceStartup() - realBefore, 0.3);
        EXPECT_GE(clock.NowSeconds() - clockBefore, 0.3);
        EXPECT_EQ(announced, (std::vector<bool>{true, false})) << "will- and did- are one change";
    }
}

// A rewarded video playing when the app leaves: its countdown stands still while away (no frame
// runs), and back on screen it plays to its end and its one result arrives.
TEST_F(PhoneEventsTest, AVideoPlayingWhenTheAppLeavesStillEndsWithItsResult)
{
    platform::ChannelSdk& channel = platform::ChannelSdk::Install(
        engine, platform::ChannelConfig::LoadFile(std::filesystem::path(SPIRITPOD_SOURCE_DIR) / "assets" / "channel.json"));
    channel.SetAutoFinish(true);
    std::vector<platform::AdResult> results;
    double resultAt = 0;
    const Time& time = engine.GetTime();
    ASSERT_TRUE(channel.Ads().IsReady("mission_rnpt"));
    channel.Ads().Open("mission_rnpt", platform::AdFormat::RewardedVideo, [&](platform::AdResult r, const auto&) {
        results.push_back(r);
        resultAt = time.GetUnscaledTime();
    });
    for (int i = 0; i < 30; ++i) app->Step();
    ASSERT_TRUE(channel.Ads().IsFullScreenAdOpen());

    Push(Lifecycle(SDL_APP_DIDENTERBACKGROUND));
    app->Step();
    ASSERT_TRUE(app->IsInBackground());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    app->Step();
    Push(Lifecycle(SDL_APP_DIDENTERFOREGROUND));
    for (int i = 0; i < 240 && results.empty(); ++i) app->Step();

    ASSERT_EQ(results, std::vector<platform::AdResult>{platform::AdResult::Success});
    EXPECT_FALSE(channel.Ads().IsFullScreenAdOpen());
    EXPECT_GE(resultAt, platform::AdService::RewardedVideoSeconds) << "the video played to its end";
}

}  // namespace
