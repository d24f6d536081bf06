#pragma once

#include <cstdlib>
#include <filesystem>

// E2E_GLES set: a picture test draws through OpenGL ES 3.0 (the phones' context) instead of
// desktop GL, and checks that it got one.
inline bool E2eGles()
{
    return std::getenv("E2E_GLES") != nullptr;
}

// Without a display a picture test opens its window on SDL's offscreen EGL driver, which wants a
// runtime folder.
inline void UseOffscreenWithoutDisplay()
{
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!std::getenv("XDG_RUNTIME_DIR")) setenv("XDG_RUNTIME_DIR", std::filesystem::temp_directory_path().c_str(), 1);
}
