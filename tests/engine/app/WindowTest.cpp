/*
 * Drives a real Application through whole runs and checks what the window, the Screen, the prefs
 * and the input see. Start opens the prefs file, installs the store in a new engine and steps the
 * application once, so a test begins with the window already shown. Tests then change the window
 * through SDL or push SDL events, and a further Step or Run lets the application react. Runs
 * within one test share a prefs file, which is how a place left by one reaches the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <SDL.h>

#include "engine/app/Application.h"
#include "engine/app/SdlInputBridge.h"
#include "engine/app/WindowPlacement.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

// The real window through SDL's offscreen driver (EGL, no display server), with a prefs file of
// its own, run the way the player's game runs it: remembering its place.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The driver has to be chosen before the application starts SDL's video, because SDL reads
        // this variable at that point. The runtime directory is filled in only when the
        // environment has none.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!std::getenv("XDG_RUNTIME_DIR")) setenv("XDG_RUNTIME_DIR", "/tmp", 1);
        // Each test gets a directory named after itself, so two tests of this fixture cannot see
        // each other's prefs. Leftovers of an interrupted run are removed here, since a remembered
        // place would change where the window opens.
        _dir = std::filesystem::path(SPIRITPOD_BINARY_DIR) / "test-output" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    // A fresh engine on the test's prefs file, and its window opened and shown (its first frame).
    struct Run {
        // Members are destroyed in reverse order, so the application goes before the engine it was
        // built on. Keep the engine declared first. The prefs pointer does not own the store,
        // which was moved into Install.
        Engine engine{1};
        PrefStore* prefs = nullptr;
        std::unique_ptr<Application> app;
    };
    std::unique_ptr<Run> Start(int width = 300, int height = 600)
    {
        auto run = std::make_unique<Run>();
        PrefStore::OpenResult opened = PrefStore::Open(_dir / "prefs.db");
        EXPECT_TRUE(opened.store) << opened.error;
        // ASSERT macros cannot be used in a function that returns a value, so a failed open is
        // reported above and comes back as null. Callers must check the result before using it.
        if (!opened.store) return nullptr;
        run->prefs = &PrefStore::Install(run->engine, std::move(opened.store));
        AppOptions options;
        options.width = width;
        options.height = height;
        options.rememberWindow = true;
        run->app = std::make_unique<Application>(run->engine, options);
        EXPECT_TRUE(run->app->Init()) << run->app->GetError();
        run->app->Step();
        return run;
    }
    static PixelRect Place(SDL_Window* window)
    {
        PixelRect r;
        SDL_GetWindowPosition(window, &r.x, &r.y);
        SDL_GetWindowSize(window, &r.width, &r.height);
        return r;
    }

    std::filesystem::path _dir;
};

TEST_F(WindowTest, TheWindowOpensWhereTheLastRunLeftItAndClosingItCommitsThePrefs)
{
    {
        auto run = Start();
        ASSERT_TRUE(run);
        SDL_Window* window = run->app->GetWindow();
        EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) << "shown at the first frame";
        SDL_SetWindowSize(window, 360, 640);
        SDL_SetWindowPosition(window, 40, 30);
        run->prefs->SetInt("LEVEL1", 7);
        SDL_Event close{};
        close.type = SDL_QUIT;  // what SDL sends when the window's close button is pressed
        // The event is queued before Run is entered, otherwise nothing would end its loop. No
        // explicit Save follows the SetInt above, so the check on pending writes covers what the
        // quit itself commits.
        SDL_PushEvent(&close);
        EXPECT_EQ(run->app->Run(), 0);
        EXPECT_TRUE(run->engine.IsQuitRequested());
        EXPECT_FALSE(run->prefs->HasPendingWrites()) << "the quit committed everything";
    }
    // The first run was destroyed at the end of its block, so this one opens the same file anew
    // and can know the place and the level only from disk.
    auto run = Start();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->prefs->GetInt("LEVEL1"), 7) << "the progress written before the close survives it";
    const PixelRect place = Place(run->app->GetWindow());
    EXPECT_EQ(place, (PixelRect{40, 30, 360, 640})) << place.x << "," << place.y << " " << place.width << "x" << place.height;
    const Screen* screen = run->engine.GetContext().Get<Screen>();
    EXPECT_EQ(screen->GetWidth(), 360);
    EXPECT_EQ(screen->GetHeight(), 640);
}

TEST_F(WindowTest, ASavedSizeLargerThanTheScreenOrNegativeOpensAtTheDefaultOnScreen)
{
    // One size is too large for the display and the other is negative, and both must end at
    // 300x600. The inner block closes the store before Start opens the same file, and the second
    // pass overwrites the place left by the first.
    for (const PixelRect saved : {PixelRect{0, 0, 20000, 30000}, PixelRect{-50, -80, -300, -600}}) {
        SCOPED_TRACE(saved.width);
        {
            auto prefs = PrefStore::Open(_dir / "prefs.db");
            ASSERT_TRUE(prefs.store);
            WindowPlacement{saved, false}.Save(*prefs.store);
            ASSERT_TRUE(prefs.store->Save());
        }
        auto run = Start(300, 600);
        ASSERT_TRUE(run);
        SDL_Window* window = run->app->GetWindow();
        SDL_Rect display{};
        ASSERT_EQ(SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &display), 0) << SDL_GetError();
        const PixelRect place = Place(window);
        EXPECT_EQ(place.width, 300);
        EXPECT_EQ(place.height, 600);
        EXPECT_GE(place.x, display.x);
        EXPECT_GE(place.y, display.y);
        EXPECT_LE(place.x + place.width, display.x + display.w);
        EXPECT_LE(place.y + place.height, display.y + display.h);
        run->app->Quit();
    }
}

// A landscape window draws the portrait game in the middle, and the mouse lands on the game's
// own points; F11 goes full screen and back, and the windowed place is what is remembered.
TEST_F(WindowTest, ALandscapeWindowIsLetterboxedAndF11TogglesFullScreen)
{
    auto run = Start();
    ASSERT_TRUE(run);
    SDL_Window* window = run->app->GetWindow();
    // At 600 pixels high the game is given 450 of the 1200 pixels across, leaving (1200 - 450) / 2
    // = 375 on each side. The Step lets the application take up the new size before the screen is
    // read.
    SDL_SetWindowSize(window, 1200, 600);
    run->app->Step();
    const Screen* screen = run->engine.GetContext().Get<Screen>();
    EXPECT_EQ(screen->GetWidth(), 450);
    EXPECT_EQ(screen->GetHeight(), 600);
    EXPECT_EQ(run->app->GetFrameRect(), (PixelRect{375, 0, 450, 600}));
    const Vector2 corner = run->app->WindowToScreen(375, 0);
    EXPECT_FLOAT_EQ(corner.x, 0);
    EXPECT_FLOAT_EQ(corner.y, 0);
    EXPECT_FLOAT_EQ(run->app->WindowToScreen(600, 300).x, 225) << "the window's middle is the game's";

    SDL_SetWindowSize(window, 400, 700);
    SDL_SetWindowPosition(window, 20, 10);
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    // No Step comes between the move and this key press, so the windowed place must still be
    // caught when the same Step goes full screen. The saved rectangle is then 20, 10, 400x700 and
    // not the display's size.
    SDL_PushEvent(&f11);
    run->app->Step();
    EXPECT_TRUE(run->app->IsFullscreen());
    run->app->Quit();
    std::optional<WindowPlacement> saved = WindowPlacement::Load(*run->prefs);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->fullscreen);
    EXPECT_EQ(saved->rect, (PixelRect{20, 10, 400, 700})) << "the place before full screen";

    SDL_PushEvent(&f11);
    run->app->Step();
    EXPECT_FALSE(run->app->IsFullscreen()) << "F11 again leaves full screen";
}

// In a letterboxed window a click lands on the game's own point; the wheel, which a portrait
// phone game has no use for, adds no input event at all.
TEST_F(WindowTest, TheMouseLandsOnTheGamesPointsAndTheWheelAddsNothing)
{
    auto run = Start();
    ASSERT_TRUE(run);
    Input& input = Input::Install(run->engine);
    SdlInputBridge bridge(*run->app, run->engine);
    SDL_SetWindowSize(run->app->GetWindow(), 1200, 600);
    // The new size must be taken up before the press is pushed, because the expected point depends
    // on the 375-pixel bar.
    run->app->Step();

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 600;
    press.button.y = 300;
    SDL_PushEvent(&press);
    run->app->Step();
    ASSERT_EQ(input.GetTouchCount(), 1u);
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 225) << "600 less the 375-pixel bar";
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, 300);

    // The button is never released, so the touch is still held during these frames. Both
    // directions of the wheel are tried, and an empty event list shows that neither the wheel nor
    // the held touch adds anything.
    for (const int turn : {3, -3, 1}) {
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.y = turn;
        SDL_PushEvent(&wheel);
        run->app->Step();
        EXPECT_TRUE(input.GetFrameEvents().empty()) << "turn " << turn;
    }
    EXPECT_FALSE(run->engine.IsQuitRequested());
}

}  // namespace
