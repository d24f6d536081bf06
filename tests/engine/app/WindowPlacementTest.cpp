/*
 * Checks how a window's starting rectangle is chosen and how it is kept in the preferences.
 * Resolve takes an optional saved place, the display's area and a default size, and the first two
 * tests compare its answer with hand-worked pixels. The last test saves a place to an in-memory
 * store, loads it back and hands it to Resolve, which follows the full-screen flag along the whole
 * path.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/app/WindowPlacement.h"
#include "engine/prefs/PrefStore.h"

using namespace engine;

namespace {

constexpr PixelRect Display{0, 0, 1920, 1050};  // a 1080p desktop less its panel

struct ResolveCase {
    const char* name;
    std::optional<WindowPlacement> saved;
    PixelRect expected;
};

WindowPlacement Saved(int x, int y, int width, int height)
{
    return {{x, y, width, height}, false};
}

TEST(WindowPlacementTest, ResolveKeepsWhatFitsAndOpensEverythingElseOnScreen)
{
    // Centring halves the spare room on each axis: (1920 - 600) / 2 = 660 and (1050 - 1000) / 2 =
    // 25 for the default, 710 and 75 for 500x900. A usable size is kept even when its position is
    // not.
    const ResolveCase cases[] = {
        {"no saved place: the default size, centred", std::nullopt, {660, 25, 600, 1000}},
        {"a saved place on the display is kept", Saved(100, 40, 500, 900), {100, 40, 500, 900}},
        {"a window filling the display exactly is kept", Saved(0, 0, 1920, 1050), {0, 0, 1920, 1050}},
        {"a size larger than the screen: the default", Saved(0, 0, 2560, 1400), {660, 25, 600, 1000}},
        {"a negative size: the default", Saved(100, 100, -400, -700), {660, 25, 600, 1000}},
        {"a zero size: the default", Saved(100, 100, 0, 700), {660, 25, 600, 1000}},
        {"a size that fits, off the display: centred", Saved(-3000, 5000, 500, 900), {710, 75, 500, 900}},
        {"a size that fits, hanging over the edge: centred", Saved(1700, 0, 500, 900), {710, 75, 500, 900}},
    };
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelRect r = WindowPlacement::Resolve(c.saved, Display, 600, 1000).rect;
        EXPECT_EQ(r, c.expected) << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
}

TEST(WindowPlacementTest, ADefaultTallerThanTheDisplayShrinksWithItsShape)
{
    const PixelRect r = WindowPlacement::Resolve(std::nullopt, {0, 0, 1024, 768}, 624, 1344).rect;
    EXPECT_EQ(r.height, 768);
    EXPECT_EQ(r.width, 357);  // 624 x 768 / 1344, rounded
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.x, (1024 - 357) / 2);
}

TEST(WindowPlacementTest, FullScreenSurvivesAResolveAndARoundTripThroughThePrefs)
{
    auto prefs = PrefStore::CreateInMemory();
    EXPECT_FALSE(WindowPlacement::Load(*prefs)) << "an empty store holds no place";
    const WindowPlacement placement{{30, 40, 500, 900}, true};
    placement.Save(*prefs);
    const std::optional<WindowPlacement> loaded = WindowPlacement::Load(*prefs);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->rect, placement.rect);
    EXPECT_TRUE(loaded->fullscreen);
    EXPECT_TRUE(WindowPlacement::Resolve(loaded, Display, 600, 1000).fullscreen);

    // Only the height goes and the other values stay stored, so Load has to turn down a partial
    // place instead of filling the gap.
    prefs->DeleteKey(WindowPlacement::HeightKey);
    EXPECT_FALSE(WindowPlacement::Load(*prefs)) << "a place missing its height is no place";
}

}  // namespace
