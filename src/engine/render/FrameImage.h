#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// RGBA8 pixels in memory, rows top to bottom unless `bottomUp` (as GL reads them).
struct FrameImage {
    int width = 0;
    int height = 0;
    bool bottomUp = false;
    std::vector<std::uint8_t> pixels;  // width x height x 4

    const std::uint8_t* Pixel(int x, int topRow) const
    {
        const int row = bottomUp ? height - 1 - topRow : topRow;
        return &pixels[(static_cast<std::size_t>(row) * width + x) * 4];
    }
};

}  // namespace engine
