/*
 * Runs a table of window sizes through Letterbox::Fit and checks the exact pixel rectangle, then
 * its aspect ratio against the supported limits.
 */
#include <gtest/gtest.h>

#include "engine/app/Letterbox.h"

using namespace engine;

namespace {

struct LetterboxCase {
    const char* name;
    int width, height;
    // Offset of the frame inside the window, then its size. At 1920 x 1080 the height limits the
    // frame: 1080 * 3/4 = 810 wide, and (1920 - 810) / 2 = 555 is left on each side.
    PixelRect expected;
};

// Window shapes around and outside the range the portrait canvas supports (9:21 to 3:4).
const LetterboxCase Cases[] = {
    {"the game's own portrait shape is used whole", 624, 1344, {0, 0, 624, 1344}},
    {"the tallest supported phone, 9:21", 900, 2100, {0, 0, 900, 2100}},
    {"the squarest supported tablet, 3:4", 768, 1024, {0, 0, 768, 1024}},
    {"a landscape desktop window gets bars left and right", 1920, 1080, {555, 0, 810, 1080}},
    {"a square window is pillarboxed to 3:4", 1000, 1000, {125, 0, 750, 1000}},
    {"a thin strip gets bars above and below", 300, 1000, {0, 150, 300, 700}},
    {"an odd leftover pixel goes to the right-hand bar", 1001, 1000, {125, 0, 750, 1000}},
    {"a minimised window (no pixels) still gives a frame", 0, 0, {0, 0, 1, 1}},
};

TEST(LetterboxTest, FitsTheFrameToTheNearestSupportedShape)
{
    for (const LetterboxCase& c : Cases) {
        SCOPED_TRACE(c.name);
        const PixelRect fit = Letterbox::Fit(c.width, c.height);
        EXPECT_EQ(fit.x, c.expected.x);
        EXPECT_EQ(fit.y, c.expected.y);
        EXPECT_EQ(fit.width, c.expected.width);
        EXPECT_EQ(fit.height, c.expected.height);
        const float aspect = static_cast<float>(fit.width) / static_cast<float>(fit.height);
        // The 0 x 0 window is exempt: its 1 x 1 frame has aspect 1, above the 3:4 limit. Elsewhere
        // 0.01 absorbs rounding to whole pixels.
        if (c.width > 1) {
            EXPECT_GE(aspect, Letterbox::TallestAspect - 0.01f);
            EXPECT_LE(aspect, Letterbox::WidestAspect + 0.01f);
        }
    }
}

}  // namespace
