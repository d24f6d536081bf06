/*
 * Plays the levels where a trader makes an offer: on one he swaps a monster for a collected one,
 * on the other he turns an empty slot into a super one. The collection is saved before the boot,
 * because the offer is already on screen when the splash ends. Accepting goes through a rewarded
 * video, and the exchange follows only if its result is good; the trader then leaves and the level
 * is won. Declining, or having nothing to give, moves on to the next level without a win.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedGame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/capture/BEmptyCaptureCube.h"
#include "game/capture/Capture.h"
#include "game/capture/MonsterInventory.h"
#include "game/capture/MonsterName.h"
#include "game/channel/SDKManager.h"
#include "game/core/LevelNumController.h"
#include "game/core/MenuGame.h"
#include "game/core/MenuHome.h"
#include "game/monsters/MapTrade.h"
#include "game/monsters/MapTradeCapture.h"
#include "game/monsters/MenuExchange.h"
#include "game/monsters/Monster.h"
#include "game/monsters/Trader.h"

namespace {

using platform::AdResult;

constexpr int TradeLevel = 7;         // trader 0
constexpr int CaptureTradeLevel = 9;  // with an empty slot

class TradeTest : public ShippedGame {
protected:
    // Two monsters and an empty slot: the trader asks for the first monster (the random pick never
    // draws the last one of the collection).
    void BootWithCollection(int level)
    {
        // Ids follow the order of the list from 1: species 6 is in slot 1, species 9 in slot 2,
        // and slot 3 is empty. The save has to be written before the boot that loads it.
        SaveSlots({{6, false}, {9, false}, {-1, false}});
        BootPastSplash(level);
    }
    // Looked up on each call, so it shows the slot as it is now. The id must exist, since the
    // result is dereferenced unchecked.
    const Capture& Slot(int id) const { return *parts.captureManager->GetCapture(id); }
    // Asks about the button's own flag, not its parents, so the answer does not depend on whether
    // the surrounding menu is shown.
    bool BackButtonShown() const { return game->menuGame->bBack->GetGameObject()->IsActiveSelf(); }
    // Accepts the offer and watches its video to the end.
    void Accept()
    {
        // The press only opens the video. FinishOverlays then runs to its end and two frames
        // further, so the result has arrived when Accept returns.
        Click("MenuExchange/bExchange");
        FinishOverlays();
    }
};

TEST_F(TradeTest, AnAcceptedTradePutsTheTradersMonsterInTheSlot)
{
    BootWithCollection(TradeLevel);
    MapTrade* trade = MapAs<MapTrade>();
    ASSERT_NE(trade, nullptr);
    Trader* trader = trade->GetTrader();
    ASSERT_NE(trader, nullptr);
    const Monster* given = trade->GetGivenMonster();
    ASSERT_NE(given, nullptr);
    // Kept as a number, so the later checks need not touch the monster after the cube has taken it
    // in.
    const int givenId = given->monsterId;
    EXPECT_EQ(given->GetMonsterName()->GetColor(), MapTrade::DefaultNameColor);
    EXPECT_FALSE(given->isEnemy);
    // The offer: the exchange menu in place of the home menu, the trader's panel, no back button.
    EXPECT_TRUE(IsShown("MenuExchange/bExchange"));
    EXPECT_FALSE(game->menuHome->IsDisplayed());
    EXPECT_FALSE(parts.monsterInventory->IsDisplayed());
    EXPECT_FALSE(BackButtonShown());
    EXPECT_EQ(trade->GetCapture()->Id, 1);
    EXPECT_EQ(trader->tWanted->GetText(), parts.resourcesManager->GetMonster(6)->monsterCustomization.name);
    EXPECT_EQ(trader->tGiven->GetText(), given->monsterCustomization.name);
    EXPECT_EQ(trader->iGiven->sprite, given->monsterCustomization.spriteMonster);

    Accept();
    // Accepting starts the level by itself; Play is not pressed.
    EXPECT_EQ(game->state(), GameStates::Playing);
    ASSERT_TRUE(FramesUntil([&] { return Slot(1).MonsterId == givenId; }, 4)) << "the second cube takes the monster in";
    // The save gave every slot level 4, so 1 here shows that the newcomer starts over instead of
    // inheriting the old monster's level. Slot 2 still has its 4.
    EXPECT_EQ(Slot(1).Level, 1);
    EXPECT_EQ(Slot(1).Type, 0);
    EXPECT_EQ(Slot(2).MonsterId, 9) << "the rest of the collection is untouched";
    EXPECT_EQ(Slot(2).Level, 4);
    EXPECT_EQ(Slot(3).MonsterId, -1);
    // The player's monster stays with the trader, where its cube was thrown.
    const std::vector<Monster*> all = game->map->GetGameObject()->GetComponentsInChildren<Monster>();
    const engine::Vector3 thrownTo = trade->tGivenMonster->GetTransform().GetPosition();
    // Several monsters may be under the map, so the traded one is recognised by both its species,
    // 6, and its place near the throw.
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const Monster* m) {
        return m->monsterId == 6 && glm::distance(m->GetTransform().GetPosition(), thrownTo) < 1.5f;
    }));
    // The trader leaves, which clears the step and wins the level.
    EXPECT_TRUE(FramesUntil([&] { return game->state() == GameStates::Win; }, 6));
    EXPECT_EQ(SavedLevel(), TradeLevel + 1);
    EXPECT_EQ(parts.captureManager->GetCapture(1)->MonsterId, givenId) << "saved";
}

TEST_F(TradeTest, AVideoNotWatchedToTheEndTradesNothing)
{
    // Set before the offer is accepted, so the request for this placement fails rather than ending
    // in a reward.
    sdk->SetPlacementResult(SDKManager::Vi_Exchance, AdResult::NotReady);
    BootWithCollection(TradeLevel);
    Accept();
    // Leaves time for a wrongly started trade to reach the slot. The offer must still be open
    // afterwards, with the decline button in view.
    Seconds(3);
    EXPECT_EQ(game->state(), GameStates::Home);
    EXPECT_TRUE(IsShown("MenuExchange/bNo"));
    EXPECT_EQ(Slot(1).MonsterId, 6);
    EXPECT_EQ(SavedLevel(), TradeLevel);
}

struct DeclineRow {
    const char* name;
    int level;
};

// GoogleTest finds this by the type of its argument, so it must stay in the same namespace as
// DeclineRow; it puts the row's name in the test output.
void PrintTo(const DeclineRow& row, std::ostream* os) { *os << row.name; }

class DeclineTest : public TradeTest, public ::testing::WithParamInterface<DeclineRow> {};

TEST_P(DeclineTest, DecliningGoesOnToTheNextLevel)
{
    // One collection serves both rows: level 7 needs a monster to ask for, level 9 an empty slot.
    BootWithCollection(GetParam().level);
    ASSERT_TRUE(IsShown("MenuExchange/bNo"));
    Click("MenuExchange/bNo");
    Frames(2);
    EXPECT_EQ(game->state(), GameStates::Home);
    EXPECT_EQ(SavedLevel(), GetParam().level + 1);
    // Both map types are checked because the rows start on different ones; neither may remain
    // after the move to the next level.
    EXPECT_EQ(MapAs<MapTrade>(), nullptr);
    EXPECT_EQ(MapAs<MapTradeCapture>(), nullptr);
    EXPECT_EQ(Slot(1).MonsterId, 6);
    EXPECT_TRUE(game->menuHome->IsDisplayed());
    EXPECT_TRUE(BackButtonShown());
}

INSTANTIATE_TEST_SUITE_P(Maps, DeclineTest,
                         ::testing::Values(DeclineRow{"monster trade", TradeLevel},
                                           DeclineRow{"capture-slot trade", CaptureTradeLevel}));

// A trade map with nothing to give skips to the next level on its first frame, behind the home
// screen, which then shows the next level's map.
TEST_F(TradeTest, WithNothingToGiveTheLevelIsSkipped)
{
    // No slots are saved first, so the trader finds no monster to ask for.
    BootPastSplash(TradeLevel);
    EXPECT_EQ(SavedLevel(), TradeLevel + 1);
    EXPECT_EQ(MapAs<MapTrade>(), nullptr);
    EXPECT_NE(game->map, nullptr);
    EXPECT_FALSE(IsShown("MenuExchange"));
    EXPECT_TRUE(game->menuHome->IsDisplayed());
    EXPECT_TRUE(parts.monsterInventory->IsDisplayed());
    EXPECT_TRUE(BackButtonShown());
    // The label is written out for level 8, so it has to change together with TradeLevel.
    EXPECT_EQ(parts.levelNum->levelNum->GetText(), "第8关");
}

TEST_F(TradeTest, AnAcceptedUpgradeMakesTheEmptySlotSuper)
{
    int announced = 0;
    // The event is static and outlives the test, while the listener refers to the local counter.
    // Removing it in a destructor covers the early return of a failed ASSERT as well, and being
    // declared after the counter, this object is destroyed first.
    struct Listening {
        engine::ListenerId id;
        ~Listening() { MapTradeCapture::ExchanceInvoke.RemoveListener(id); }
    } listening{MapTradeCapture::ExchanceInvoke.AddListener([&] { ++announced; })};
    BootWithCollection(CaptureTradeLevel);
    const auto* emptyCubes = FindUi("MonsterInventory/BEmptyCaptureCube")->GetComponent<BEmptyCaptureCube>();
    ASSERT_FALSE(BEmptyCaptureCube::IsSuper);
    // Counts the ordinary empty slots: only slot 3 is one, so the upgrade below must bring it to
    // 0.
    EXPECT_EQ(emptyCubes->txtNums->GetText(), "1");
    MapTradeCapture* trade = MapAs<MapTradeCapture>();
    ASSERT_NE(trade, nullptr);
    Trader* trader = trade->GetTrader();
    ASSERT_NE(trader, nullptr);
    EXPECT_EQ(trade->GetCapture()->Id, 3);
    EXPECT_EQ(trader->iWanted->sprite, trade->spCapture);
    EXPECT_EQ(trader->iGiven->sprite, trade->spSuperCapture);
    // An empty slot has no monster name to show, so the tip text takes the place of the wanted
    // name.
    EXPECT_FALSE(trader->tWanted->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(trader->tTips->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(trader->tTips->GetText(), trader->tips);

    Accept();
    // Type 1 marks a super slot, as in SaveSlots. The slot was saved as ordinary with a life of 3,
    // so the new life shows that more than the type was changed, while the slot stays empty.
    ASSERT_TRUE(FramesUntil([&] { return Slot(3).Type == 1; }, 3));
    EXPECT_EQ(Slot(3).Life, CaptureManager::DefaultSuperCaptureLife);
    EXPECT_EQ(Slot(3).MonsterId, -1);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(emptyCubes->txtNums->GetText(), "0") << "the empty-cube button counts again: no ordinary one left";
    EXPECT_TRUE(FramesUntil([&] { return game->state() == GameStates::Win; }, 6));
    EXPECT_EQ(SavedLevel(), CaptureTradeLevel + 1);
}

}  // namespace
