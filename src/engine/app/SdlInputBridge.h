#pragma once

#include <cstdint>

#include "engine/core/Math.h"

union SDL_Event;
struct SDL_TouchFingerEvent;

namespace engine {

class Application;
class Engine;
class Input;

// Translates the window's SDL events into the platform-neutral input queue: the mouse as one
// finger (in Screen points: a letterboxed window's bars moved off), the wheel ignored, touch fingers
// (scaled from SDL's 0..1 to the window and clamped to it, then into Screen points; the mouse SDL
// makes up from a touch, and the touch it makes up from the mouse, are dropped), keys (Escape and the Android
// back key are Key::Back) and typed text. Text input is switched on while a text field wants it.
// A mobile back end replaces this class only.
class SdlInputBridge {
public:
    SdlInputBridge(Application& app, Engine& engine);
    ~SdlInputBridge();
    SdlInputBridge(const SdlInputBridge&) = delete;
    SdlInputBridge& operator=(const SdlInputBridge&) = delete;

private:
    void OnEvent(const SDL_Event& event);
    void OnFinger(std::uint32_t type, const SDL_TouchFingerEvent& finger);
    void UpdateTextInput();
    Vector2 ScreenPoint(int windowX, int windowY) const;

    Application& _app;
    Engine& _engine;
    Input* _input;
    std::uint64_t _listener = 0;
    std::uint64_t _frameHandler = 0;
    bool _textInputOn = false;
};

}  // namespace engine
