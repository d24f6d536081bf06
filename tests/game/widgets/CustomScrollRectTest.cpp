/*
 * Drives the codex's carousel with finger swipes and checks which page becomes current, what its
 * three panels hold and which dot is marked. CarouselScene builds the carousel and cuts the named
 * records into pages; the tests swipe, let the snap finish and compare the panels with the
 * expected names. Further tests cover the short last page, a codex of two pages, the page-change
 * event and the paging on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CarouselScene.h"

namespace {

// Gives the text Panels() returns for a panel showing records first to last: Page(18, 19) is "S18
// S19". The strings are compared whole, so the spacing must match too.
std::string Page(int first, int last)
{
    std::string names;
    for (int i = first; i <= last; ++i) names += (i == first ? "" : " ") + std::string("S") + std::to_string(i);
    return names;
}

const std::string P0 = Page(0, 8), P1 = Page(9, 17), P2 = Page(18, 19);

// --- swipes on a codex of 20 species: pages of 9, 9 and 2 ---

struct SwipeCase {
    const char* name;
    std::vector<float> swipes;  // page widths each, positive to the right (the previous page comes in)
    int page;                   // the current page after them
    std::vector<std::string> panels;  // left, middle, right
};

void PrintTo(const SwipeCase& c, std::ostream* os)
{
    *os << c.name;
}

class SwipeTest : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(SwipeTest, TurnsAtMostOnePageBeyondTheLimitAndWraps)
{
    const SwipeCase& c = GetParam();
    CarouselScene scene(20);
    ASSERT_EQ(scene.Panels(), (std::vector<std::string>{P2, P0, P1})) << "at the start";
    for (float pages : c.swipes) scene.Swipe(pages * scene.carousel->contentWidth);
    EXPECT_EQ(scene.carousel->curIndex, c.page);
    EXPECT_EQ(scene.MarkedDot(), c.page);
    EXPECT_EQ(scene.Panels(), c.panels);
    // The strip rests with the current page in the middle, a whole number of pages from the start.
    const float turned = scene.StripPages();
    EXPECT_NEAR(turned, std::round(turned), 1e-3f);
}

// The swipes of 0.6 and 0.7 enclose the distance at which a page turns. Test names allow only
// letters, digits and underscores, so the cases run as case0, case1 and so on, and PrintTo
// supplies the description.
INSTANTIATE_TEST_SUITE_P(
    Codex20, SwipeTest,
    ::testing::Values(SwipeCase{"0.6 of a page to the left springs back", {-0.6f}, 0, {P2, P0, P1}},
                      SwipeCase{"0.6 of a page to the right springs back", {0.6f}, 0, {P2, P0, P1}},
                      SwipeCase{"0.7 to the left turns to the next page", {-0.7f}, 1, {P0, P1, P2}},
                      SwipeCase{"0.7 to the right wraps to the last page", {0.7f}, 2, {P1, P2, P0}},
                      SwipeCase{"a long drag turns one page only", {-2.5f}, 1, {P0, P1, P2}},
                      SwipeCase{"past the last page comes the first", {-0.7f, -0.7f, -0.7f}, 0, {P2, P0, P1}},
                      SwipeCase{"back and forth", {-0.7f, -0.7f, 0.7f}, 1, {P0, P1, P2}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(CodexCarousel, TheLastPageHidesItsEmptyEntries)
{
    CarouselScene scene(20);
    ASSERT_EQ(scene.pages.size(), 3u);
    EXPECT_EQ(scene.pages.at(0).size(), 9u);
    EXPECT_EQ(scene.pages.at(1).size(), 9u);
    EXPECT_EQ(scene.pages.at(2).size(), 2u);
    scene.Swipe(0.7f * scene.carousel->contentWidth);  // to the last page
    const ScrollRectPanel& middle = *scene.carousel->dequeContents[1];
    int shown = 0;
    // Counts active entries whether or not they hold data; Panels() skips those without data, so
    // an empty entry left visible would go unnoticed there.
    for (const engine::Ref<DrawingItem>& item : middle.drawingItems) shown += item->GetGameObject()->IsActiveSelf();
    EXPECT_EQ(shown, 2);
}

// Two pages: each side panel shows the other page, and going on from the second shows the first.
TEST(CodexCarousel, TwoPagesShowTheOtherOnBothSides)
{
    // Twelve records make pages of 9 and 3, so the page before the current one is also the page
    // after it.
    CarouselScene scene(12);
    const std::string first = Page(0, 8), second = Page(9, 11);
    EXPECT_EQ(scene.Panels(), (std::vector<std::string>{second, first, second}));
    scene.Swipe(-0.7f * scene.carousel->contentWidth);
    EXPECT_EQ(scene.carousel->curIndex, 1);
    EXPECT_EQ(scene.Panels(), (std::vector<std::string>{first, second, first}));
    scene.Swipe(-0.7f * scene.carousel->contentWidth);
    EXPECT_EQ(scene.carousel->curIndex, 0);
    EXPECT_EQ(scene.Panels(), (std::vector<std::string>{second, first, second}));
}

TEST(CodexCarousel, EveryPageTurnIsAnnounced)
{
    CarouselScene scene(20);
    std::vector<int> announced;
    scene.carousel->ChangePageHandler.AddListener([&](int page) { announced.push_back(page); });
    scene.Swipe(-0.7f * scene.carousel->contentWidth);
    scene.Swipe(0.5f * scene.carousel->contentWidth);
    scene.Swipe(0.7f * scene.carousel->contentWidth);
    scene.Swipe(0.7f * scene.carousel->contentWidth);
    // The swipe of 0.5 springs back and announces nothing; the others go from 0 to 1, back to 0
    // and round to 2.
    EXPECT_EQ(announced, (std::vector<int>{1, 0, 2}));
}

TEST(CodexPages, NineSpeciesAPage)
{
    struct Case {
        int species;
        std::vector<std::size_t> sizes;
    };
    // A full last page is not followed by an empty one: 9 records give one page, 10 give two, and
    // 76 give eight full pages and one of 4.
    for (const Case& c : {Case{0, {}}, Case{9, {9}}, Case{10, {9, 1}}, Case{20, {9, 9, 2}}, Case{76, {9, 9, 9, 9, 9, 9, 9, 9, 4}}}) {
        SCOPED_TRACE(c.species);
        ScrollRectPage records;
        for (int i = 0; i < c.species; ++i) records.push_back(std::make_shared<ScrollRectData>());
        const ScrollRectPages pages = MenuDrawing::Paginate(records);
        std::vector<std::size_t> sizes;
        for (const auto& [number, page] : pages) {
            // The sizes collected so far count the pages already visited, so the page numbers must
            // run from 0 without a gap, in order.
            EXPECT_EQ(number, static_cast<int>(sizes.size()));
            sizes.push_back(page.size());
        }
        EXPECT_EQ(sizes, c.sizes);
    }
}

}  // namespace
