#pragma once

#include <chrono>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/Letterbox.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Engine;
class Renderer;

// The platform loop around an Engine: an SDL2 window with an OpenGL 3.3 core context (OpenGL ES
// 3.0 with --gles, falling back to the desktop context with one log line) and the renderer, or, headless, nothing at all (no SDL video, no GL: cameras, UI layout and events still
// work, nothing is drawn).
//
// Lifecycle: construct, Init (false when the window cannot open: GetError says why in one line),
// build the scene, then Run, or Step frame by frame. The destructor releases the renderer's GPU
// objects, then the context and the window; the Engine must outlive the Application.
//
// The window: its drawable area less the letterbox bars (Letterbox) is the Screen; F11 toggles
// full screen; closing it asks the engine to quit, as the game's exit confirmation does, so Run
// ends with the quit that commits the preferences. With AppOptions::rememberWindow the window
// opens, at the first frame, where the preferences' WindowPlacement says, and Quit saves its place.
//
// Frames: windowed, each frame passes the real time since the previous one and the loop sleeps to
// the Time's target frame rate; headless, each frame passes exactly 1/30 s and real time is
// unscaled time, so a run with the same seed repeats exactly.
//
// Background (windowed): when the app leaves the screen (SDL's will/did-enter-background events,
// or a minimised window on the desktop) pending preferences commit at once, the sound stops and
// no frame runs: game time, routines, tweens and ads' countdowns stand still. On return the sound
// resumes and the first frame passes one frame's time; the wall clock (engine::Clock) and real
// time have kept running, so features that count real time count the time away.
class Application {
public:
    static constexpr float HeadlessFrameTime = 1.0f / 30.0f;

    Application(Engine& engine, AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Installs the Screen and the CameraRig (both modes), opens the window and the renderer.
    bool Init();
    // Frames until the engine is asked to quit or --frames are done, the screenshot (if asked for)
    // is written, then Quit. Returns the process exit status: 0, or 1 when the screenshot could not
    // be written or the quit failed.
    int Run();
    // Quits the engine (OnApplicationQuit everywhere, then the last commit of the preferences) and
    // returns the exit status of the quit: 0, or 1 when progress is lost, the preferences holding
    // writes that could not be saved (logged). Needs no Init; a second call only checks again.
    int Quit();
    // One frame: window events, Engine::Frame, present, wait for the frame rate (windowed).
    void Step();

    const std::string& GetError() const { return _error; }
    const AppOptions& GetOptions() const { return _options; }
    bool IsHeadless() const { return _options.headless; }
    int GetFrameCount() const { return _frame; }
    SDL_Window* GetWindow() const { return _window; }
    // The game's part of the window's drawable area (all of it unless letterboxed).
    const PixelRect& GetFrameRect() const { return _frameRect; }
    // A point in window coordinates (SDL's mouse events) as a point of the Screen.
    Vector2 WindowToScreen(float x, float y) const;
    void ToggleFullscreen();
    bool IsFullscreen() const;
    Renderer* GetRenderer() const { return _renderer; }
    bool IsInBackground() const { return _inBackground; }
    bool IsGles() const { return _gles; }  // the context is OpenGL ES 3.0 (asked for and given)

    // Every SDL event of the window, raised before the frame that follows it; the input and UI
    // layers translate them. Quit, resize and the background events are also handled here.
    Event<const SDL_Event&> sdlEvent;
    // True as the app goes to the background (after the preferences commit), false on return.
    Event<bool> backgroundChanged;

private:
    using Clock = std::chrono::steady_clock;
    bool OpenWindow();
    void PumpEvents();
    void OnKey(const SDL_Event& event);
    void UpdateScreenSize();
    void RestoreWindowPlacement();
    void SaveWindowPlacement();
    void OnLifecycleEvent(const SDL_Event& event);
    void SetInBackground(bool background);
    void WaitForNextFrame(Clock::time_point frameStart);

    Engine& _engine;
    AppOptions _options;
    std::string _error;
    bool _videoStarted = false;
    SDL_Window* _window = nullptr;
    void* _glContext = nullptr;
    Renderer* _renderer = nullptr;
    int _frame = 0;
    PixelRect _frameRect;        // drawable pixels
    PixelRect _windowedRect;     // the window's place on the desktop before it went full screen
    bool _placementSaved = false;
    bool _inBackground = false;
    bool _gles = false;
    Clock::time_point _start;
    Clock::time_point _previousFrame;
    Clock::time_point _nextFrame;
};

}  // namespace engine
