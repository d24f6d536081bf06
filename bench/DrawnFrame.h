#pragma once

// What the benchmarks share: the choice of SDL's video driver, the wall-clock seconds of a piece of
// work, a frame timed until the GPU has finished it, and the median of the timings.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Engine.h"

namespace bench {

// Without a display (and without a driver chosen by the caller) SDL's offscreen EGL driver; under
// `xvfb-run -a` the X server. Call before the Application opens its window.
inline void ChooseVideoDriver()
{
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!std::getenv("XDG_RUNTIME_DIR")) setenv("XDG_RUNTIME_DIR", std::filesystem::temp_directory_path().c_str(), 1);
}

// Seconds of wall-clock time that `work` takes.
template <class Work>
double SecondsOf(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds of one engine frame of `deltaTime` at unscaled time `realtime`, up to glFinish (the GPU
// work counted). The buffer swap that follows is not counted.
inline double TimeDrawnFrame(engine::Engine& engine, SDL_Window* window, float deltaTime, double realtime)
{
    const double seconds = SecondsOf([&] {
        engine.Frame(deltaTime, realtime);
        glFinish();
    });
    SDL_GL_SwapWindow(window);
    return seconds;
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace bench
