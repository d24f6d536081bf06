/*
 * Runs an Engine on the desktop or a phone through SDL2, or headless with a fixed time step. Init
 * checks the options, installs the Screen and the CameraRig and, unless headless, opens a window
 * with a GL context and a renderer on top. Step then pumps events, works out the frame's time,
 * runs the engine, presents and waits, and Run repeats it until a quit or the frame limit. The
 * background state, set by events, holds the loop still, while the frame rectangle ties the
 * window's pixels to the Screen's. Quit saves the window's place first, so that the engine's last
 * commit includes it.
 */
#include "engine/app/Application.h"

#include <algorithm>
#include <optional>
#include <thread>

#include <SDL.h>

#include "engine/app/WindowPlacement.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/CameraRig.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Ends the error texts of OpenWindow; the leading semicolon lets it follow the cause directly.
constexpr const char* HeadlessHint = "; run with --headless to play without a window";
constexpr Uint32 BackgroundPollMs = 50;

}  // namespace

Application::Application(Engine& engine, AppOptions options) : _engine(engine), _options(std::move(options)) {}

Application::~Application()
{
    // GL objects can only be freed while their context lives, so the backend goes first. Each test
    // covers an Init that stopped halfway or ran headless.
    if (_renderer) _renderer->ShutdownBackend();
    if (_glContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_glContext));
    if (_window) SDL_DestroyWindow(_window);
    // SDL counts the starts of a subsystem, so only a start that succeeded is paired with a quit
    // here.
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Application::Init()
{
    // Comes before the installs, so options that cannot work leave the engine's context as it was.
    if (std::string problem = _options.Check(); !problem.empty()) {
        _error = problem;
        return false;
    }
    Context& context = _engine.GetContext();
    // A Screen that is already installed keeps its size and insets at this point; with a window,
    // UpdateScreenSize replaces the size in either case.
    if (!context.Get<Screen>()) Screen::Install(_engine, _options.width, _options.height).SetSafeInsets(_options.safeTop, 0);
    if (!context.Get<CameraRig>()) CameraRig::Install(_engine);
    _start = _previousFrame = Clock::now();
    if (_options.headless) return true;
    return OpenWindow();
}

bool Application::OpenWindow()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        _error = std::string("no display to open a window on (") + SDL_GetError() + ")" + HeadlessHint;
        return false;
    }
    // Set before the driver check, since a refusal there must still let the destructor shut the
    // subsystem down.
    _videoStarted = true;
    // SDL falls back to its invisible offscreen driver when it finds no display; only a driver
    // chosen on purpose (SDL_VIDEODRIVER=offscreen, as tests do) may run without one.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // SDL_GetHint also reads the environment variable, so a driver chosen in either way passes.
    if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        _error = std::string("no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is usable)") +
                 HeadlessHint;
        return false;
    }
    // Set before the window: SDL picks GLX or EGL by them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, _options.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        _options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // A remembered window shows at its first frame, once the preferences say where.
    const Uint32 hidden = _options.rememberWindow ? SDL_WINDOW_HIDDEN : 0;
    // With SDL_WINDOW_HIDDEN the window stays unseen until RestoreWindowPlacement shows it, which
    // avoids a jump from the centre to the saved place.
    _window = SDL_CreateWindow(_options.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               _options.width, _options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | hidden);
    if (!_window) {
        _error = std::string("cannot open a window (") + SDL_GetError() + ")" + HeadlessHint;
        return false;
    }
    if (_options.gles) {
        _glContext = SDL_GL_CreateContext(_window);
        _gles = _glContext != nullptr;
        if (!_gles) log::Warn("no OpenGL ES 3.0 context ({}): drawing through desktop OpenGL", SDL_GetError());
    }
    // Reached with no context when ES was not asked for or was refused. The major version is still
    // 3, so changing the minor version and the profile turns a 3.0 ES request into 3.3 core;
    // without --gles these are the values already set.
    if (!_glContext) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        _glContext = SDL_GL_CreateContext(_window);
    }
    if (!_glContext) {
        _error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")" + HeadlessHint;
        return false;
    }
    SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_glContext));
    SDL_GL_SetSwapInterval(1);  // the frame-rate wait below still caps the loop

    std::string backendError;
    // GL calls need a current context, so the backend can only start after SDL_GL_MakeCurrent.
    auto backend = GlRenderBackend::Create(backendError);
    if (!backend) {
        _error = "the renderer cannot start: " + backendError + HeadlessHint;
        return false;
    }
    _renderer = &Renderer::Install(_engine, std::move(backend));
    // Follows the renderer's install so that the backend gets its frame origin before the first
    // frame.
    UpdateScreenSize();
    return true;
}

// Fits the game's rectangle into the drawable area and passes it on to the backend and the Screen.
// WindowToScreen reads the same _frameRect, so pointer positions match the picture as of the last
// call.
void Application::UpdateScreenSize()
{
    if (!_window) return;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    _frameRect = Letterbox::Fit(width, height);
    // _frameRect counts y from the top, GL from the bottom. With a drawable height of 1000 and a
    // rectangle at y 100 that is 700 high, the GL origin is 1000 - 100 - 700 = 200.
    if (_renderer) _renderer->GetBackend().SetFrameOrigin(_frameRect.x, height - _frameRect.y - _frameRect.height);
    if (Screen* screen = _engine.GetContext().Get<Screen>()) screen->SetSize(_frameRect.width, _frameRect.height);
}

// Scales window points to drawable pixels, then takes off the letterbox offset. In a window 400
// points wide with 800 pixels and a bar of 100 pixels at the left, x 150 becomes 300 - 100 = 200.
// Nothing is clamped: a point on the left bar comes out negative.
Vector2 Application::WindowToScreen(float x, float y) const
{
    if (!_window) return {x, y};
    int windowWidth = 1, windowHeight = 1, drawableWidth = 1, drawableHeight = 1;
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(_window, &drawableWidth, &drawableHeight);
    // Window points are not pixels on a high-density display.
    const float scaleX = static_cast<float>(drawableWidth) / static_cast<float>(std::max(windowWidth, 1));
    const float scaleY = static_cast<float>(drawableHeight) / static_cast<float>(std::max(windowHeight, 1));
    return {x * scaleX - static_cast<float>(_frameRect.x), y * scaleY - static_cast<float>(_frameRect.y)};
}

bool Application::IsFullscreen() const
{
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this one test finds
    // both kinds.
    return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Application::ToggleFullscreen()
{
    if (!_window) return;
    if (IsFullscreen()) {
        SDL_SetWindowFullscreen(_window, 0);
        return;
    }
    // Read before the switch, because in full screen SDL reports the display's size.
    // SaveWindowPlacement stores this rectangle if the app quits in full screen.
    SDL_GetWindowPosition(_window, &_windowedRect.x, &_windowedRect.y);
    SDL_GetWindowSize(_window, &_windowedRect.width, &_windowedRect.height);
    SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Application::RestoreWindowPlacement()
{
    if (!_window) return;
    PrefStore* prefs = _engine.GetContext().Get<PrefStore>();
    if (_options.rememberWindow && prefs) {
        const std::optional<WindowPlacement> saved = WindowPlacement::Load(*prefs);
        // The display the saved window was on, while it is still there; else the first.
        int display = 0;
        // The centre decides, so a window hanging over an edge belongs to the display with its
        // middle: x 100 and width 624 give 412. Without a saved placement the loop does not run
        // and display 0 stays.
        for (int i = 0; saved && i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect bounds;
            const SDL_Point centre{saved->rect.x + saved->rect.width / 2, saved->rect.y + saved->rect.height / 2};
            if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && SDL_PointInRect(&centre, &bounds)) display = i;
        }
        // These starting values hold if SDL cannot tell the usable bounds.
        SDL_Rect bounds{0, 0, _options.width, _options.height};
        SDL_GetDisplayUsableBounds(display, &bounds);
        const WindowPlacement placement = WindowPlacement::Resolve(
            saved, {bounds.x, bounds.y, bounds.w, bounds.h}, _options.width, _options.height);
        // Kept before any switch to full screen, so a run that starts and ends there still saves a
        // windowed rectangle.
        _windowedRect = placement.rect;
        SDL_SetWindowSize(_window, placement.rect.width, placement.rect.height);
        SDL_SetWindowPosition(_window, placement.rect.x, placement.rect.y);
        if (placement.fullscreen) SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    // Outside the condition: a window created hidden must appear even when there is no PrefStore
    // to read a place from.
    SDL_ShowWindow(_window);
}

void Application::SaveWindowPlacement()
{
    PrefStore* prefs = _engine.GetContext().Get<PrefStore>();
    // Once: a later Quit only checks the commit, and must find nothing new to save.
    if (!_window || !_options.rememberWindow || !prefs || _placementSaved) return;
    _placementSaved = true;
    WindowPlacement placement;
    placement.fullscreen = IsFullscreen();
    // A full-screen window has no useful place of its own, so the rectangle from before the switch
    // is saved with the flag.
    if (placement.fullscreen) {
        placement.rect = _windowedRect;
    } else {
        SDL_GetWindowPosition(_window, &placement.rect.x, &placement.rect.y);
        SDL_GetWindowSize(_window, &placement.rect.width, &placement.rect.height);
    }
    placement.Save(*prefs);
}

void Application::OnKey(const SDL_Event& event)
{
    // Key repeats are left out, or holding F11 would flip the window back and forth.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullscreen();
}

void Application::PumpEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) _engine.RequestQuit();  // the window's close button
        if (event.type == SDL_KEYDOWN) OnKey(event);
        OnLifecycleEvent(event);
        // Raised after the handling above, so listeners already see the new full-screen or
        // background state.
        sdlEvent.Invoke(event);
    }
    UpdateScreenSize();  // each frame: some drivers resize without an event
}

void Application::OnLifecycleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: SetInBackground(true); return;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: SetInBackground(false); return;
    case SDL_APP_TERMINATING: _engine.RequestQuit(); return;  // the quit commits the preferences
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) SetInBackground(true);
        else if (event.window.event == SDL_WINDOWEVENT_RESTORED) SetInBackground(false);
        return;
    default: return;
    }
}

// Switches the background state once per change. The members and the sound change before
// backgroundChanged is raised, so a listener that calls IsInBackground gets the new answer.
void Application::SetInBackground(bool background)
{
    if (background == _inBackground) return;  // SDL sends will- and did- both
    _inBackground = background;
    Context& context = _engine.GetContext();
    if (background) {
        // A phone may end a background app without a word: what is not committed now is lost.
        PrefStore* prefs = context.Get<PrefStore>();
        if (prefs && !prefs->Save())
            log::Error("preferences: the commit on leaving for the background failed; retried once the app is back");
    } else {
        // The first frame back passes one frame's time, not the time away.
        const int fps = _engine.GetTime().GetTargetFrameRate();
        // Step measures from _previousFrame, so it is put one period before now: about 16.7 ms at
        // 60 frames a second, or 1/30 s when no target rate is set.
        _previousFrame = Clock::now() - std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 30)));
        // The zero value means no rhythm yet; WaitForNextFrame then starts from the next frame
        // instead of a deadline long past.
        _nextFrame = {};
    }
    if (Audio* audio = context.Get<Audio>()) audio->SetPaused(background);
    log::Info("the app {} the background", background ? "goes to" : "returns from");
    backgroundChanged.Invoke(background);
}

// Sleeps until a deadline that moves on by whole periods, so small oversleeps do not add up. At 50
// frames a second the period is 20 ms: a frame ending 5 ms late skips the sleep and the next one
// catches up, while one ending 25 ms late moves the deadline to now.
void Application::WaitForNextFrame(Clock::time_point frameStart)
{
    const int fps = _engine.GetTime().GetTargetFrameRate();
    // Without a target rate only the swap interval can hold the loop back.
    if (fps <= 0) return;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    if (_nextFrame == Clock::time_point{}) _nextFrame = frameStart;
    _nextFrame += period;
    const Clock::time_point now = Clock::now();
    if (_nextFrame > now)
        std::this_thread::sleep_until(_nextFrame);
    else if (now - _nextFrame > period)
        _nextFrame = now;  // a long frame: start the rhythm again rather than rush to catch up
}

void Application::Step()
{
    ++_frame;
    if (_options.headless) {
        // Real time is unscaled time here, summed the way Time sums it, so that runs repeat.
        _engine.Frame(HeadlessFrameTime, _engine.GetTime().GetUnscaledTime() + HeadlessFrameTime);
        return;
    }
    // Done here and not in Init, because the scene, and with it the preferences, may be set up
    // between the two.
    if (_frame == 1) RestoreWindowPlacement();
    PumpEvents();
    if (_inBackground) {
        --_frame;  // none ran: no frame, no drawing, a short sleep before looking for the return
        SDL_Delay(BackgroundPollMs);
        return;
    }
    const Clock::time_point now = Clock::now();
    const int fps = _engine.GetTime().GetTargetFrameRate();
    const bool fixed = _options.fixedFrameTime > 0;
    // The first windowed frame has no earlier one to measure from, so it passes one period of the
    // target rate; a fixed frame time overrides both cases.
    const float delta = fixed        ? _options.fixedFrameTime
                        : _frame == 1 ? 1.0f / static_cast<float>(fps > 0 ? fps : 30)
                                      : std::chrono::duration<float>(now - _previousFrame).count();
    _previousFrame = now;
    // Asked for before the frame runs, so that the picture is of this very frame.
    if (_renderer && _frame == _options.GetScreenshotFrame()) _renderer->RequestScreenshot(_options.screenshot);
    // The second argument is real time. Measured from _start it includes time spent in the
    // background; with a fixed frame time it is the sum of the steps.
    _engine.Frame(delta, fixed ? _engine.GetTime().GetUnscaledTime() + delta
                               : std::chrono::duration<double>(now - _start).count());
    SDL_GL_SwapWindow(_window);
    if (!fixed) WaitForNextFrame(now);
}

int Application::Run()
{
    // With --frames 10 the limit is 10, with only a screenshot it is 1, and with neither it is 0,
    // which means no limit.
    const int limit = _options.frames > 0 ? _options.frames : _options.GetScreenshotFrame();
    while (!_engine.IsQuitRequested() && (limit == 0 || _frame < limit)) Step();
    bool written = true;
    if (_renderer && !_options.screenshot.empty()) {
        written = _renderer->FlushScreenshots();
        // A quit can end the loop before the chosen frame; the picture was then never requested,
        // so the run counts as failed.
        if (_frame < _options.GetScreenshotFrame()) {
            log::Error("screenshot {}: the run ended before frame {}", _options.screenshot.string(),
                       _options.GetScreenshotFrame());
            written = false;
        }
    }
    // Runs even after a failed screenshot, so the preferences still get their last commit.
    const int quit = Quit();
    return written ? quit : 1;
}

int Application::Quit()
{
    SaveWindowPlacement();  // before the quit's last commit of the preferences
    _engine.Quit();
    const PrefStore* prefs = _engine.GetContext().Get<PrefStore>();
    // Writes still pending after the engine's quit are ones its commit could not store. Without a
    // PrefStore there is nothing to lose.
    if (!prefs || !prefs->HasPendingWrites()) return 0;
    log::Error("preferences: the last writes could not be saved to {}; the progress since the last save is lost",
               prefs->GetPath().string());
    return 1;
}

}  // namespace engine
