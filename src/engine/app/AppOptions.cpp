/*
 * Declares the program's command line options, checks how they combine and picks the random seed.
 * Register binds options to the fields, so Check and ResolveSeed give meaningful answers only
 * after the command line has been parsed.
 */
#include "engine/app/AppOptions.h"

#include <charconv>
#include <random>

#include <fmt/format.h>

#include "engine/app/CommandLine.h"

namespace engine {

namespace {

// Makes a handler that returns an empty string on success and an error message otherwise, leaving
// both targets untouched on failure. It holds references, so the fields must outlive it.
CommandLine::ValueHandler SizeHandler(int& target, bool& given)
{
    return [&target, &given](std::string_view v) {
        int value = 0;
        const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
        // Comparing `end` rejects trailing text: "800px" parses as 800 but stops at the p. A
        // number too large for int comes back as an error.
        if (error != std::errc() || end != v.data() + v.size() || value < 64 || value > 8192)
            return fmt::format("expected a whole number from 64 to 8192, got '{}'", v);
        target = value;
        given = true;
        return std::string();
    };
}

}  // namespace

void AppOptions::Register(CommandLine& commandLine)
{
    commandLine.AddFlag("--headless", "run with no window and no GL, 1/30 s per frame", headless);
    commandLine.AddOption("--frames", "N", "run N frames, then exit", frames, 0, 1'000'000'000);
    commandLine.AddOption("--screenshot", "FILE", "write a PNG of the last frame (of frame 1 without --frames)",
                          screenshot);
    // Width and height share sizeGiven, so either option alone sets it and the other field keeps
    // its value.
    commandLine.AddOption("--width", "W", "window width in pixels (default: the last run's window)",
                          SizeHandler(width, sizeGiven));
    commandLine.AddOption("--height", "H", "window height in pixels (default: the last run's window)",
                          SizeHandler(height, sizeGiven));
    commandLine.AddOption("--safe-top", "PX", "pixels at the top a phone's notch covers: the UI stays below them",
                          safeTop, 0, 1024);
    commandLine.AddOption("--seed", "N", "random seed (default: 1 headless, fresh in a window)", seed);
    commandLine.AddFlag("--mute", "no sound", mute);
    commandLine.AddFlag("--gles", "draw through an OpenGL ES 3.0 context (the desktop one when none)", gles);
    commandLine.AddOption("--data-dir", "DIR", "folder of the saved preferences", dataDir);
}

// Looks at the combination after parsing because options may come in either order. An empty result
// means no conflict.
std::string AppOptions::Check() const
{
    if (headless && !screenshot.empty())
        return "--screenshot needs a window, which --headless has not (without a display, run it with "
               "SDL_VIDEODRIVER=offscreen or under xvfb-run)";
    return {};
}

// An explicit seed wins, even 0 if given. Without one, a windowed run draws a fresh number on each
// call, so keep the result if it is needed twice.
std::uint32_t AppOptions::ResolveSeed() const
{
    if (seed) return *seed;
    return headless ? 1u : std::random_device{}();
}

}  // namespace engine
