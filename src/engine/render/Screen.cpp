/*
 * Keeps the size and safe insets above their lower limits and raises resized only when a stored
 * value changes.
 */
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

Screen::Screen(int width, int height) : _width(std::max(width, 1)), _height(std::max(height, 1)) {}

Screen& Screen::Install(Engine& engine, int width, int height)
{
    return engine.GetContext().Emplace<Screen>(width, height);
}

void Screen::SetSize(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    // Raised after the fields are set, so handlers that call the getters see the new size.
    resized.Invoke(width, height);
}

void Screen::SetSafeInsets(int top, int bottom)
{
    top = std::max(top, 0);
    bottom = std::max(bottom, 0);
    if (top == _safeTop && bottom == _safeBottom) return;
    _safeTop = top;
    _safeBottom = bottom;
    // The size passed is unchanged; handlers read the insets from the getters.
    resized.Invoke(_width, _height);
}

}  // namespace engine
