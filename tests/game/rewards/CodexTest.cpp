#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "RewardsScene.h"
#include "engine/ui/Text.h"
#include "game/data/ReadDataManager.h"
#include "game/rewards/MenuDrawing.h"
#include "game/rewards/MonsterDes.h"
#include "game/widgets/CustomScrollRect.h"

namespace {

// The first slot holding the first species of the catalogue (火苗蜥), as the game saves it.
constexpr const char* OneSlotOfTheFirstSpecies =
    R"([{"Id":1,"Life":3,"MonsterId":0,"MonsterLife":3,"MonsterTalent":50,"Sort":1,"Type":0,"Level":1,"Hunger":8,)"
    R"("Ultimate":false,"UltimateRequiredTimes":0,"CustomName":"","WorkingType":0}])";

// The shipped scene at level 2 with today's sign-in claimed; the codex opens on its first page, in
// the middle panel of the carousel.
class CodexScene : public RewardsScene {
public:
    explicit CodexScene(const std::filesystem::path& prefs) : RewardsScene(prefs)
    {
        store->SetInt("SignInCurrentDay", 1);
        store->SetString("SignInDate", Start.ToString());
    }
    void OpenCodex()
    {
        Boot(2);
        Click("MenuHome/bDraw");
        ASSERT_TRUE(IsShown("MenuDrawing"));
        Frames(5);
        codex = parts.game->menuDrawing.Get();
    }
    static std::string Entry(int i) { return "MenuDrawing/Card/Viewport/Content/Page1/Item" + std::to_string(i); }
    nlohmann::json Saved() const { return nlohmann::json::parse(store->GetString("DRAWING1")); }

    MenuDrawing* codex = nullptr;
};

struct LookCase {
    const char* name;
    bool caught, owned;
    bool lockBanner, unownedBanner;
    const char* shownName;  // empty: no name shows
    int collected;
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class CodexLookTest : public ::testing::TestWithParam<LookCase> {};

// The first entry's look from the saved caught flag and the slots; a tap opens the description
// bubble for an owned entry only.
TEST_P(CodexLookTest, EntryLookFollowsCaughtAndOwned)
{
    const LookCase& c = GetParam();
    TempPrefs prefs;
    CodexScene scene(prefs.File());
    scene.store->SetString("DRAWING1", c.caught ? R"({"火苗蜥":true})" : R"({"火苗蜥":false})");
    if (c.owned) scene.store->SetString("CAPTURES1", OneSlotOfTheFirstSpecies);
    scene.OpenCodex();
    const std::string entry = CodexScene::Entry(0);
    EXPECT_EQ(scene.IsShown(entry + "/_objLockBanner"), c.lockBanner);
    EXPECT_EQ(scene.IsShown(entry + "/_unownedBanner"), c.unownedBanner);
    const bool named = *c.shownName != '\0';
    EXPECT_EQ(scene.IsShown(entry + "/_txtName"), named);
    if (named) {
        EXPECT_EQ(scene.TextOf(entry + "/_txtName"), c.shownName);
    }
    EXPECT_EQ(scene.TextOf("MenuDrawing/Card/txtCollected"), "已收集" + std::to_string(c.collected) + "/76");

    scene.Click(entry);
    ASSERT_EQ(scene.IsShown("MenuDrawing/MonsterDes"), c.owned);
    if (!c.owned) return;
    EXPECT_FALSE(scene.TextOf("MenuDrawing/MonsterDes/transBg/txtDes").empty());
    // The bubble sits just below the tapped entry (codex units, y up), from the first opening on.
    scene.Frames(1);
    const engine::RectTransform* space = engine::RectTransform::Of(*scene.FindUi("MenuDrawing"));
    const auto centre = [&](std::string_view path) {
        const engine::RectTransform* rt = engine::RectTransform::Of(*scene.FindUi(path));
        return space->ScreenToLocal(rt->LocalToScreen(rt->GetRect().Center()));
    };
    const engine::Vector2 offset = centre("MenuDrawing/MonsterDes/transBg") - centre(entry);
    EXPECT_LT(offset.y, -200);
    EXPECT_GT(offset.y, -800);
    EXPECT_LT(std::abs(offset.x), 400);
    // A tap anywhere around the bubble closes it (once the interstitial it asks for is over): near
    // the left edge of the screen.
    scene.FinishOverlays();
    ASSERT_TRUE(scene.IsShown("MenuDrawing/MonsterDes"));
    const engine::Rect around = engine::RectTransform::Of(*scene.FindUi("MenuDrawing/MonsterDes/btnClose"))->GetScreenRect();
    const engine::Vector2 at{around.Center().x - around.Size().x * 0.45f, around.Center().y};
    ASSERT_EQ(scene.Ui().Raycast(at), scene.FindUi("MenuDrawing/MonsterDes/btnClose"));
    engine::Input& input = *scene.engine.GetContext().Get<engine::Input>();
    input.PushPointerDown(engine::MouseFingerId, at);
    input.PushPointerUp(engine::MouseFingerId, at);
    scene.Frames(1);
    EXPECT_FALSE(scene.IsShown("MenuDrawing/MonsterDes"));
    EXPECT_TRUE(scene.IsShown("MenuDrawing"));
}

INSTANTIATE_TEST_SUITE_P(
    States, CodexLookTest,
    ::testing::Values(LookCase{"never caught: silhouette and lock", false, false, true, false, "", 0},
                      LookCase{"caught, not owned: the lock picture, unowned", true, false, false, true, "", 1},
                      LookCase{"owned: the name", true, true, false, false, "火苗蜥", 1}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Every species' description shows whole in the bubble: the longest ones shrink, none is cut.
TEST(Codex, EveryDescriptionFitsItsBubble)
{
    TempPrefs prefs;
    CodexScene scene(prefs.File());
    scene.OpenCodex();
    ASSERT_NE(scene.codex, nullptr);
    MonsterDes& bubble = *scene.codex->monsterDes;
    const engine::RectTransform& entry = *engine::RectTransform::Of(*scene.FindUi(CodexScene::Entry(0)));
    const ReadDataManager& table = *ReadDataManager::Instance();
    for (int species = 0; species < 76; ++species) {
        const std::string des = table.GetMonsterDes(species);
        ASSERT_FALSE(des.empty()) << species;
        bubble.Show(entry, des, species % 3);
        scene.Ui().UpdateLayout();
        const engine::TextLayout& layout = bubble.txtDes->GetLayout();
        EXPECT_FALSE(layout.truncated) << species << ": " << des;
        EXPECT_GE(layout.fontSize, 30) << species;
    }
}

// 76 species make nine pages, the last of four; one dot a page.
TEST(Codex, NineToAPage)
{
    TempPrefs prefs;
    CodexScene scene(prefs.File());
    scene.OpenCodex();
    ASSERT_NE(scene.codex, nullptr);
    const ScrollRectPages& pages = scene.codex->DicScrollRectDatas;
    ASSERT_EQ(pages.size(), 9u);
    for (int page = 0; page < 8; ++page) EXPECT_EQ(pages.at(page).size(), 9u) << page;
    EXPECT_EQ(pages.at(8).size(), 4u);
    EXPECT_EQ(scene.codex->scrollRect->PageCount(), 9);
}

// A save written by another version of the catalogue: a name it no longer has is kept untouched,
// species it lacks read as never caught and are added once obtained.
TEST(Codex, ASaveOfAnotherCatalogueKeepsWhatItDoesNotKnow)
{
    TempPrefs prefs;
    CodexScene scene(prefs.File());
    scene.store->SetString("DRAWING1", R"({"火苗蜥":true,"旧时精灵":true})");
    scene.OpenCodex();
    EXPECT_TRUE(scene.IsShown(CodexScene::Entry(0) + "/_unownedBanner"));
    EXPECT_TRUE(scene.IsShown(CodexScene::Entry(1) + "/_objLockBanner"));
    EXPECT_EQ(scene.TextOf("MenuDrawing/Card/txtCollected"), "已收集1/76");

    scene.codex->ChangeDrawingItemInfo("泡泡龟");
    const nlohmann::json saved = scene.Saved();
    EXPECT_EQ(saved.value("旧时精灵", false), true);
    EXPECT_EQ(saved.value("泡泡龟", false), true);
    EXPECT_EQ(saved.value("火苗蜥", false), true);
    EXPECT_FALSE(saved.value("炎鳞蜥", false));
}

}  // namespace
