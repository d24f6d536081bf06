/*
 * Feeds arrangements of labels, each a foot position, a size and a depth, through the layout and
 * compares the lift and alpha it hands back with values worked out by hand. The table needs no
 * engine, scene or camera, so a wrong placement here comes from the layout's own arithmetic. The
 * last test pins the size estimate, which needs only the text and the font size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/capture/MonsterNameLayout.h"

namespace {

using engine::Vector2;
using Label = MonsterNameLayout::Label;
using Placement = MonsterNameLayout::Placement;

constexpr Vector2 Size{260, 55};  // a six-character label at 44 units
constexpr float Risen = Size.y + MonsterNameLayout::Gap;  // just above a label at the same foot
constexpr float Faded = MonsterNameLayout::FadedAlpha;

TEST(MonsterNameLayoutTest, AFartherLabelRisesAboveANearerOneOrFades)
{
    struct Case {
        const char* name;
        std::vector<Label> labels;
        std::vector<Placement> expected;
    };
    // Lifts are measured from a label's own foot, so the one at y 10 needs Risen - 10 to stand at
    // Risen. In the row with two labels in the way, the second stands at Risen and the third at 2
    // * Risen: its lift of 2 * Risen - 40 is still within reach, while the full 2 * Risen of three
    // on one spot is not.
    const std::vector<Case> cases = {
        {"apart: both over their heads",
         {{{0, 0}, Size, 10}, {{300, 0}, Size, 12}},
         {{0, 1}, {0, 1}}},
        {"touching edges leave both readable",
         {{{0, 0}, Size, 10}, {{260, 0}, Size, 12}},
         {{0, 1}, {0, 1}}},
        {"on the same spot: the farther rises just above the nearer",
         {{{0, 0}, Size, 10}, {{0, 0}, Size, 12}},
         {{0, 1}, {Risen, 1}}},
        {"whichever comes first: depth decides who keeps its place",
         {{{0, 0}, Size, 12}, {{0, 0}, Size, 10}},
         {{Risen, 1}, {0, 1}}},
        {"side by side, half covered: the farther rises",
         {{{0, 0}, Size, 10}, {{130, 10}, Size, 11}},
         {{0, 1}, {Risen - 10, 1}}},
        {"a farther label already a little higher rises only what it must",
         {{{0, 0}, Size, 10}, {{0, 30}, Size, 14}},
         {{0, 1}, {Risen - 30, 1}}},
        {"three on one spot: the third finds no place within reach of its head and fades",
         {{{0, 0}, Size, 10}, {{0, 0}, Size, 12}, {{0, 0}, Size, 14}},
         {{0, 1}, {Risen, 1}, {0, Faded}}},
        {"a faded label takes no room: a narrow one between the others fits over it",
         {{{0, 0}, Size, 10}, {{0, 0}, Size, 12}, {{0, 20}, Size, 14}, {{0, 56}, {20, 2}, 16}},
         {{0, 1}, {Risen, 1}, {0, Faded}, {0, 1}}},
        {"rising past two labels in the way at once",
         {{{0, 0}, Size, 10}, {{0, 50}, Size, 11}, {{0, 40}, Size, 12}},
         {{0, 1}, {Risen - 50, 1}, {2 * Risen - 40, 1}}},
        {"behind the camera or empty: no room taken",
         {{{0, 0}, Size, 10}, {{0, 0}, {0, 0}, 5}},
         {{0, 1}, {0, 1}}},
    };
    MonsterNameLayout layout;  // one for every case: nothing is kept from one arrangement to the next
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from values that no row expects, so a label Arrange leaves unwritten fails, the
        // empty one included.
        std::vector<Placement> placements(c.labels.size(), {-1, -1});
        layout.Arrange(c.labels, placements);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(placements[i].lift, c.expected[i].lift, 1e-3f) << "label " << i;
            EXPECT_EQ(placements[i].alpha, c.expected[i].alpha) << "label " << i;
        }
    }
}

TEST(MonsterNameLayoutTest, ChineseCharactersTakeAboutAnEmAndOthersHalf)
{
    // Five Chinese characters at 1 em, the dot at 0.55 and a fixed 0.2 make 5.75 ems, 230 units at
    // size 40; the height is 1.25 times the size.
    const Vector2 wild = MonsterNameLayout::EstimateSize("野生·火花鼠", 40);
    EXPECT_NEAR(wild.x, (5 + 0.55f + 0.2f) * 40, 1e-3f);
    EXPECT_NEAR(wild.y, 50, 1e-3f);
    EXPECT_LT(MonsterNameLayout::EstimateSize("Pika", 40).x, MonsterNameLayout::EstimateSize("火花鼠", 40).x);
    EXPECT_NEAR(MonsterNameLayout::EstimateSize("", 40).x, 0.2f * 40, 1e-3f);
}

}  // namespace
