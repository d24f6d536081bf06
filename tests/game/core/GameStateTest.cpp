/*
 * Drives the game through its states and checks what entering a state sets off: events, menus, the
 * map, the saved level and the mini video entry. The fixture boots a scene that starts in Home,
 * and the tests call SetState directly instead of pressing buttons. Setting the current state
 * again has no effect, so a test must leave a state before it can enter it once more. The
 * remaining tests cover the reward rows, their amount texts and their random draws.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/core/AMenu.h"
#include "game/core/BonusData.h"
#include "game/core/DataManager.h"
#include "game/core/LevelNumController.h"
#include "CoreSceneFixture.h"

namespace {

class GameStateTest : public CoreSceneFixture {
protected:
    void SetUp() override { Boot({{{0, 0, 0}, {{0, 0, 10}}}}); }
};

TEST_F(GameStateTest, SettingTheSameStateTwiceRunsItsEntryOnce)
{
    std::vector<GameStates> raised;
    game->onStateChange.AddListener([&](GameStates s) { raised.push_back(s); });

    game->SetState(GameStates::Playing);
    game->SetState(GameStates::Playing);
    EXPECT_EQ(raised, std::vector<GameStates>{GameStates::Playing});
    EXPECT_EQ(utility->GetGameStartCount(), 1);
    EXPECT_TRUE(game->menuGame->IsDisplayed());

    // Kept from before the change, so a different pointer afterwards proves that a new map was
    // built.
    const Map* mapOfTheLevel = CurrentMap();
    game->SetState(GameStates::Home);
    Frames(1);
    game->SetState(GameStates::Home);
    Frames(1);
    EXPECT_EQ(raised, (std::vector<GameStates>{GameStates::Playing, GameStates::Home}));
    EXPECT_NE(CurrentMap(), mapOfTheLevel) << "Home built a new map, once";
    // Exactly one Map under the game means that the old one is gone and that the repeated Home
    // added no second one.
    EXPECT_EQ(game->GetGameObject()->GetComponentsInChildren<Map>().size(), 1u);
}

TEST_F(GameStateTest, TheMiniVideoEntryShowsOnEveryHomeButTheFirstAndOnSafari)
{
    // Every state change hides the entry with the menus first, so each show below is that state's own.
    EXPECT_EQ(game->state(), GameStates::Home);
    EXPECT_FALSE(QvCanvas::IsShowingMiniVideo) << "not on the first home screen after launch";
    EXPECT_TRUE(game->isFirstShowMiniVideo);

    // The order matters, since each state is entered from the one before it. Home appears twice,
    // after Playing and after Win, and shows the entry both times, unlike the Home reached at
    // launch.
    const struct {
        GameStates state;
        bool shown;
    } steps[] = {{GameStates::Playing, false}, {GameStates::Home, true},  {GameStates::Safari, true},
                 {GameStates::Win, false},     {GameStates::Home, true}, {GameStates::Lose, false}};
    for (const auto& step : steps) {
        game->SetState(step.state);
        EXPECT_EQ(QvCanvas::IsShowingMiniVideo, step.shown) << "in state " << static_cast<int>(step.state);
    }
}

TEST_F(GameStateTest, WinAdvancesTheSavedLevelBeforeTheWinMenuShows)
{
    ASSERT_NE(parts.resourcesManager->mapLast(), nullptr) << "the level's map was chosen";
    game->SetState(GameStates::Playing);
    game->SetState(GameStates::Win);

    // The win menu reads the advanced level and labels the one just won.
    EXPECT_TRUE(game->menuWin->IsDisplayed());
    // The saved level is already 2 when the menu fills its label, so the label has to show 2 - 1 =
    // 1.
    EXPECT_EQ(parts.levelNum->levelNum->GetText(), "第1关");
    EXPECT_EQ(store->GetInt("LEVEL1"), 2);
    EXPECT_EQ(parts.resourcesManager->mapLast(), nullptr) << "the next level's map is chosen afresh";
    EXPECT_EQ(utility->GetGameEndCount(), 1);
    EXPECT_FALSE(game->menuGame->IsDisplayed()) << "every state change hides the other menus";
}

TEST_F(GameStateTest, OwnCountsOfTheConsumablesOnly)
{
    parts.dataManager->AddFood(4);
    // One from the default plus the four added. The berry was not touched and still reads as 1,
    // while a reward that is not a consumable counts as 0.
    EXPECT_EQ(game->GetBonusOwnCount(BonusType::LeafFood), 5);
    EXPECT_EQ(game->GetBonusOwnCount(BonusType::MonsterBerry), 1);
    EXPECT_EQ(game->GetBonusOwnCount(BonusType::RareMonster), 0);
    EXPECT_TRUE(game->GetBonusData(BonusType::Monster).addCount.empty()) << "no row: a row of zero values";
}

// A single amount is written as it is, and several become a range from first to last: {2, 3, 6}
// gives "+2~6" without naming the 3. No amounts give an empty text.
TEST(BonusDataTest, AmountTexts)
{
    struct Case {
        std::vector<int> amounts;
        const char* text;
    };
    for (const Case& c : {Case{{5}, "+5"}, Case{{2, 3, 6}, "+2~6"}, Case{{1, 4}, "+1~4"}, Case{{}, ""}}) {
        BonusData row;
        row.addCount = c.amounts;
        EXPECT_EQ(row.AddDes(), c.text);
    }
}

TEST(BonusDataTest, AddCountDrawsEveryAmountAndOnlyThose)
{
    // The fixed seed makes the draws the same on every run, so a failure can be repeated.
    engine::Random random(11);
    BonusData row;
    row.addCount = {2, 3, 6};
    std::set<int> drawn;
    // 200 draws over three amounts leave ample room for each to appear. The set then shows both
    // that none is missing and that nothing in between, such as 4 or 5, is drawn.
    for (int i = 0; i < 200; ++i) drawn.insert(row.AddCount(random));
    EXPECT_EQ(drawn, (std::set<int>{2, 3, 6}));
    row.addCount = {5};
    EXPECT_EQ(row.AddCount(random), 5);
    // An empty list must yield 0 and not index into the vector.
    row.addCount = {};
    EXPECT_EQ(row.AddCount(random), 0);
}

}  // namespace
