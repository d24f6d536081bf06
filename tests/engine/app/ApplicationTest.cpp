/*
 * Runs the application where no display can be reached, and checks how it starts, steps and exits.
 * The fixture clears the display variables before each test, and a Tracer placed in the scene
 * records the clocks and a random draw or asks for a quit. Options are filled in before the
 * Application is built, and Init has to succeed before Run is called. Where Init must fail, the
 * reason is read from GetError.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/core/Random.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Writes what the game would see each frame (the clocks and a draw of the shared generator) and
// asks the engine to quit at a given frame.
class Tracer : public Component {
    ENGINE_COMPONENT(Tracer)
public:
    // Either pointer may be null: without a trace nothing is recorded, and without an engine no
    // quit is requested. Both are borrowed, so what they point to must outlive the component.
    Tracer(std::vector<std::string>* trace, Engine* quitting = nullptr, int quitAtFrame = 0)
        : _trace(trace), _quitting(quitting), _quitAtFrame(quitAtFrame)
    {
    }

protected:
    void Update() override
    {
        Time& time = GetTime();
        // Drawn even when there is no trace, so a Tracer takes one number from the shared
        // generator in each update.
        const float draw = GetScene()->GetContext().Get<Random>()->Value();
        // std::to_string writes floating-point values with six decimals, so that is how closely
        // two runs are compared.
        if (_trace)
            _trace->push_back(std::to_string(time.GetFrameCount()) + " " + std::to_string(time.GetTime()) + " " +
                              std::to_string(time.GetRealtimeSinceStartup()) + " " + std::to_string(draw));
        if (_quitting && static_cast<int>(time.GetFrameCount()) == _quitAtFrame) _quitting->RequestQuit();
    }

private:
    std::vector<std::string>* _trace;
    Engine* _quitting;
    int _quitAtFrame;
};

// No display at all: no X, no Wayland, and SDL's video drivers unusable.
class NoDisplayTest : public ::testing::Test {
protected:
    // The environment belongs to the whole test process, so it is cleared again before each test;
    // one test below sets SDL_VIDEODRIVER itself.
    void SetUp() override
    {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        if (!std::getenv("XDG_RUNTIME_DIR")) setenv("XDG_RUNTIME_DIR", "/tmp", 1);
    }
    // Builds a new engine for each call, so two runs share nothing but their arguments. Init is
    // checked with EXPECT because ASSERT returns without a value and cannot be used in a function
    // that returns the trace.
    static std::vector<std::string> RunHeadless(std::uint32_t seed, int frames)
    {
        // Declared before the engine, so it is still there while the Tracer holding its address
        // exists.
        std::vector<std::string> trace;
        Engine engine(seed);
        AppOptions options;
        options.headless = true;
        options.frames = frames;
        Application app(engine, options);
        EXPECT_TRUE(app.Init()) << app.GetError();
        engine.GetScene().CreateGameObject("Tracer")->AddComponent<Tracer>(&trace);
        EXPECT_EQ(app.Run(), 0);
        return trace;
    }
};

TEST_F(NoDisplayTest, HeadlessStepsFixedFramesWithNoWindowAndNoRenderer)
{
    Engine engine(3);
    AppOptions options;
    options.headless = true;
    options.frames = 45;
    options.width = 300;
    options.height = 500;
    Application app(engine, options);
    ASSERT_TRUE(app.Init()) << app.GetError();
    EXPECT_EQ(app.GetWindow(), nullptr);
    EXPECT_EQ(engine.GetContext().Get<Renderer>(), nullptr);
    // The screen exists even without a window and takes its size from the options.
    ASSERT_NE(engine.GetContext().Get<Screen>(), nullptr);
    EXPECT_EQ(engine.GetContext().Get<Screen>()->GetWidth(), 300);
    EXPECT_NE(engine.GetContext().Get<CameraRig>(), nullptr);

    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.GetFrameCount(), 45);
    EXPECT_EQ(engine.GetTime().GetFrameCount(), 45u);
    // Headless frames have a fixed length of 1/30 s, so 45 of them make 1.5 s. The tolerance
    // leaves room for rounding in the sum.
    EXPECT_NEAR(engine.GetTime().GetTime(), 1.5, 1e-5);
    EXPECT_DOUBLE_EQ(engine.GetTime().GetRealtimeSinceStartup(), engine.GetTime().GetUnscaledTime())
        << "real time is frame time headless";
    EXPECT_TRUE(engine.HasQuit());
}

TEST_F(NoDisplayTest, HeadlessRunsRepeatForASeed)
{
    // The frames are of fixed length, so the clocks are alike for any seed; the difference between
    // a and c must come from the random draws.
    const auto a = RunHeadless(11, 20), b = RunHeadless(11, 20), c = RunHeadless(12, 20);
    ASSERT_EQ(a.size(), 20u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(NoDisplayTest, AQuitRequestEndsTheRun)
{
    Engine engine(1);
    AppOptions options;
    options.headless = true;  // no --frames: until the game quits
    Application app(engine, options);
    ASSERT_TRUE(app.Init());
    // No frame limit is set, so this request at frame 7 is what ends Run. If it were lost, the
    // test would not return.
    engine.GetScene().CreateGameObject("Quitter")->AddComponent<Tracer>(nullptr, &engine, 7);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.GetFrameCount(), 7);
}

// A window with no display fails in one line that points at --headless; SDL's invisible fallback
// driver does not count as a display unless asked for.
TEST_F(NoDisplayTest, WindowWithoutDisplayFailsAndSuggestsHeadless)
{
    // The cast gives the list one element type, which a bare nullptr beside a string literal would
    // not. Null goes first, because the variable stays set once the second pass has written it.
    for (const char* driver : {static_cast<const char*>(nullptr), "dummy"}) {
        if (driver) setenv("SDL_VIDEODRIVER", driver, 1);
        Engine engine(1);
        AppOptions options;
        Application app(engine, options);
        EXPECT_FALSE(app.Init()) << (driver ? driver : "default driver");
        EXPECT_NE(app.GetError().find("--headless"), std::string::npos) << app.GetError();
        EXPECT_EQ(app.GetError().find('\n'), std::string::npos) << "one line";
        EXPECT_EQ(engine.GetContext().Get<Renderer>(), nullptr);
    }
}

// Progress that could not be saved by the time the game quits is a failed run, not a clean exit.
TEST_F(NoDisplayTest, AQuitWithWritesThatCannotBeSavedExitsOne)
{
    const std::filesystem::path dir = std::filesystem::path(SPIRITPOD_BINARY_DIR) / "test-output" / "app-full-disk";
    // Removes stores left by an earlier run that stopped halfway, so both passes begin with new
    // databases.
    std::filesystem::remove_all(dir);
    // Both passes take the same steps apart from the size limit, so a difference in the exit
    // status comes from the limit alone.
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full disk" : "room on disk");
        Engine engine(1);
        PrefStore::OpenResult opened = PrefStore::Open(dir / (full ? "full.db" : "room.db"));
        ASSERT_TRUE(opened.store) << opened.error;
        // Install takes over the store; from here on it is reached through prefs, and opened.store
        // is no longer to be used.
        PrefStore& prefs = PrefStore::Install(engine, std::move(opened.store));
        // The limit comes before the write, so the 20,000 characters below find no room.
        if (full) prefs.LimitSize(0);
        prefs.SetString("CAPTURES1", std::string(20'000, 'x'));
        AppOptions options;
        options.headless = true;
        options.frames = 3;
        Application app(engine, options);
        ASSERT_TRUE(app.Init());
        std::vector<std::string> errors;
        // Added after Init, so only errors logged from here on are collected. It holds a reference
        // to the local list and is removed as soon as Run returns, before that list goes out of
        // scope.
        const auto listener = log::AddListener([&errors](log::Level level, std::string_view message) {
            if (level == log::Level::Error) errors.emplace_back(message);
        });
        const int status = app.Run();
        log::RemoveListener(listener);
        EXPECT_EQ(status, full ? 1 : 0);
        // A value that could not be saved stays pending, so this is true for the full disk and
        // false when there was room.
        EXPECT_EQ(prefs.HasPendingWrites(), full);
        const bool told = !errors.empty() && errors.back().find("could not be saved") != std::string::npos;
        EXPECT_EQ(told, full) << (errors.empty() ? "no error" : errors.back());
        EXPECT_EQ(app.Quit(), full ? 1 : 0) << "asked again, the quit answers the same";
    }
    std::filesystem::remove_all(dir);
}

TEST_F(NoDisplayTest, ScreenshotNeedsAWindow)
{
    Engine engine(1);
    AppOptions options;
    options.headless = true;
    options.screenshot = "shot.png";
    // Building the Application accepts the clashing options; it is Init that turns them down.
    Application app(engine, options);
    EXPECT_FALSE(app.Init());
    EXPECT_NE(app.GetError().find("--screenshot needs a window"), std::string::npos);
}

}  // namespace
