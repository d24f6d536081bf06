#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class CommandLine;

// The command-line settings of the application layer. Register adds their options to a
// CommandLine; Check tells about combinations that cannot work.
struct AppOptions {
    bool headless = false;                // no window, no GL; a fixed 1/30 s per frame
    int frames = 0;                       // frames to run, 0 until the game quits
    std::filesystem::path screenshot;     // PNG of the last frame of the run (frame 1 without --frames)
    int width = 624;                      // window (or headless screen) size in pixels
    int height = 1344;
    int safeTop = 0;                      // pixels a notch covers at the top (the UI stays below)
    std::optional<std::uint32_t> seed;    // the engine's random seed
    bool mute = false;
    bool gles = false;                    // ask for an OpenGL ES 3.0 context (the phones' GL)
    std::filesystem::path dataDir;        // where the preferences live (kept for their service)
    std::string windowTitle = "Game";
    // Seconds each windowed frame passes, as headless runs pass 1/30 s, with no wait for the frame
    // rate (tests that drive a real window frame by frame); 0: the real time between frames.
    float fixedFrameTime = 0;
    bool sizeGiven = false;               // --width or --height was on the command line
    // Open the window where the last run left it and save its place at the quit (the preferences'
    // WindowPlacement); off for a run that fixes the size, scripts and tests.
    bool rememberWindow = false;

    void Register(CommandLine& commandLine);
    // An error text for combinations that cannot run, empty when the options are fine.
    std::string Check() const;
    // The frame whose picture --screenshot writes (0: none).
    int GetScreenshotFrame() const { return screenshot.empty() ? 0 : (frames > 0 ? frames : 1); }
    // The given seed; without one, 1 headless (runs repeat) and a fresh one in a window.
    std::uint32_t ResolveSeed() const;
};

}  // namespace engine
