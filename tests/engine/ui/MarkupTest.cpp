/*
 * Feeds one table of source strings to the rich-text parser and checks two results for each: the
 * text that remains visible and the coloured runs laid over it. Well-formed tags vanish from the
 * visible text, while malformed or unknown ones are expected to stay in it as ordinary characters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/TextMarkup.h"

using namespace engine;

namespace {

struct MarkupCase {
    const char* name;
    const char* source;
    const char* visible;
    // Start and end are byte offsets into visible, end exclusive, not character counts: 损坏度 takes
    // 9 bytes, so the 1/3 after it is {9, 12}.
    std::vector<TextMarkup::Run> runs;
};

const Color Red{1, 0, 0, 1};
// Reached both by the name lime and by #00ff00, so the two spellings must give equal colours.
const Color Lime{0, 1, 0, 1};
const Color Gold = Color::FromRgba8(0xffd700ff);
const Color HalfBlue = Color::FromRgba8(0x0000ff80);

TEST(TextMarkup, ParsesColoursTolerantly)
{
    const MarkupCase cases[] = {
        {"plain", "精灵舱", "精灵舱", {}},
        {"hex", "a<color=#ffd700>bc</color>d", "abcd", {{1, 3, Gold}}},
        {"hex with alpha", "<color=#0000FF80>x</color>", "x", {{0, 1, HalfBlue}}},
        {"named, any case, quoted", "<color=red>1</color><color=\"LIME\">2</color>", "12", {{0, 1, Red}, {1, 2, Lime}}},
        // The damage tip of the repair dialog: two coloured stretches of Chinese text.
        {"game text", "损坏度<color=red>1/3</color>-><color=red>2/3</color>", "损坏度1/3->2/3", {{9, 12, Red}, {14, 17, Red}}},
        {"nested: inner wins, outer resumes", "<color=red>a<color=#00ff00>b</color>c</color>", "abc", {{0, 1, Red}, {1, 2, Lime}, {2, 3, Red}}},
        {"unclosed colours the rest", "x<color=red>yz", "xyz", {{1, 3, Red}}},
        {"stray '<' kept", "a < b <3 <", "a < b <3 <", {}},
        {"'<' before a tag", "<<color=red>x</color>", "<x", {{1, 2, Red}}},
        {"bad colour is text", "<color=#12345>x</color>", "<color=#12345>x</color>", {}},
        {"unknown tag is text", "<font=big>x", "<font=big>x", {}},
        {"close with nothing open is text", "x</color>", "x</color>", {}},
        {"bold, italic and size dropped", "<b>a</b><i>b</i><size=40>c</size>", "abc", {}},
        {"empty coloured run leaves none", "<color=red></color>a", "a", {}},
    };
    for (const MarkupCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TextMarkup m = TextMarkup::Parse(c.source);
        EXPECT_EQ(m.visible, c.visible);
        // Compared whole and in order, so an empty, split or missing run fails the row.
        EXPECT_EQ(m.runs, c.runs);
    }
}

}  // namespace
