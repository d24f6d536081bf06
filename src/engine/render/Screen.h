#pragma once

#include "engine/core/Context.h"
#include "engine/core/Event.h"

namespace engine {

class Engine;

// The size of the game's window (its drawable area) in pixels. Present in both the windowed and the
// headless run, so that cameras and the UI lay out the same way with or without a display. Screen
// points everywhere in the engine are pixels of this area with the origin at the top left and y down.
class Screen final : public Subsystem {
public:
    static constexpr int DefaultWidth = 624;
    static constexpr int DefaultHeight = 1344;

    Screen(int width, int height);
    // Emplaces the screen into the engine's context. Sizes below 1 become 1.
    static Screen& Install(Engine& engine, int width = DefaultWidth, int height = DefaultHeight);

    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    float GetAspect() const { return static_cast<float>(_width) / static_cast<float>(_height); }
    // Raises resized(width, height) when the size really changes.
    void SetSize(int width, int height);

    // The rows at the top and bottom that a notch, a camera hole or the system's bars cover
    // (pixels, 0 on the desktop): the UI keeps its layout between them, the 3D view fills the
    // whole screen. Raises resized when they change.
    void SetSafeInsets(int top, int bottom);
    int GetSafeTop() const { return _safeTop; }
    int GetSafeBottom() const { return _safeBottom; }

    Event<int, int> resized;

private:
    int _width;
    int _height;
    int _safeTop = 0;
    int _safeBottom = 0;
};

}  // namespace engine
