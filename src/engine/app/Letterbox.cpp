/*
 * Cuts one side of the window down to the nearest supported aspect and centres what remains.
 */
#include "engine/app/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect Letterbox::Fit(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    PixelRect rect{0, 0, width, height};
    // A 1920x1080 window (aspect 1.78) keeps its height, gets width 1080 * 0.75 = 810 and starts
    // at x = 555.
    if (aspect > WidestAspect)
        rect.width = std::clamp(static_cast<int>(std::lround(height * WidestAspect)), 1, width);
    else if (aspect < TallestAspect)
        rect.height = std::clamp(static_cast<int>(std::lround(width / TallestAspect)), 1, height);
    rect.x = (width - rect.width) / 2;
    rect.y = (height - rect.height) / 2;
    return rect;
}

}  // namespace engine
