#pragma once

namespace engine {

// A rectangle of window pixels, origin top left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

// The part of a window the game draws in. The canvas lays the portrait game out for shapes from
// the tallest phone (9:21) to the squarest tablet (3:4), width to height; a window inside that
// range is used whole, one outside it (a landscape desktop window, a thin strip) gets the largest
// centred rectangle of the nearest supported shape and black bars around it. The UI then scales
// to that rectangle like to any phone screen.
struct Letterbox {
    static constexpr float TallestAspect = 9.0f / 21.0f;
    static constexpr float WidestAspect = 3.0f / 4.0f;

    // For a window of width x height pixels (sizes below 1 count as 1).
    static PixelRect Fit(int width, int height);
};

}  // namespace engine
