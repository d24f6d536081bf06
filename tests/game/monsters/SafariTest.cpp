/*
 * Boots the shipped game and follows a safari from its button on the home screen to the end of its
 * run. Video readiness, channel switches and bought items are set before the boot, as they decide
 * which buttons appear and which can be pressed. A pressed button shows a video or, when bought,
 * goes straight on, and the safari then takes the place of the level's map. The play button starts
 * the clock, and the number of captures decides between win and loss when it runs out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedGame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/channel/SDKManager.h"
#include "game/capture/BEmptyCaptureCube.h"
#include "game/capture/MonsterInventory.h"
#include "game/core/Character.h"
#include "game/core/LevelNumController.h"
#include "game/core/MenuGame.h"
#include "game/core/MenuHome.h"
#include "game/core/Step.h"
#include "game/core/Steps.h"
#include "game/core/TimeBar.h"
#include "game/monsters/BSafari.h"
#include "game/monsters/CaptureCube.h"
#include "game/monsters/Monster.h"
#include "game/monsters/RoamingBehaviour.h"
#include "game/monsters/Safari.h"

namespace {

using platform::AdResult;

constexpr const char* ForestButton = "MenuHome/bSafaris0";  // the safari, from level 2
constexpr const char* ParkButton = "MenuHome/bSafaris1";    // the city park, from level 8

// --- the home screen's safari buttons ---

struct LockRow {
    const char* name;
    int level;
    bool videoReady;     // "home_rnpt"
    const char* bought;  // a store item unlocked before the launch, or none
    bool badges;         // the channel shows video badges ("vlogo")
    // Per button, forest then park: shown, enabled (banner exactly when not), video badge.
    bool shown[2], enabled[2], badge[2];
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of LockRow;
// failures then name the row instead of dumping its bytes.
void PrintTo(const LockRow& row, std::ostream* os) { *os << row.name; }

class SafariLockTest : public ShippedGame, public ::testing::WithParamInterface<LockRow> {};

TEST_P(SafariLockTest, ButtonsLockByLevelAndByVideoOrStoreItem)
{
    const LockRow& row = GetParam();
    sdk->SetPlacementReady(SDKManager::Vi_Safari, row.videoReady);
    if (!row.badges) sdk->SetCustomSwitch("vlogo", "0");
    // An owned item is saved under a key made of INAPP, its name and 1, such as
    // INAPPUnlimitedSafari1.
    if (row.bought) store->SetInt(std::string("INAPP") + row.bought + "1", 1);
    BootPastSplash(row.level);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "forest" : "park");
        const std::string button = i == 0 ? ForestButton : ParkButton;
        ASSERT_EQ(IsShown(button), row.shown[i]);
        // A hidden button has no further state worth checking, so its remaining columns are left
        // empty in the table.
        if (!row.shown[i]) continue;
        const BSafari* safari = FindUi(button)->GetComponent<BSafari>();
        EXPECT_EQ(safari->bSafari->interactable, row.enabled[i]);
        // The banner and the enabled state are opposites: a button that is shown but locked by
        // level explains itself with the banner.
        EXPECT_EQ(IsShown(button + "/bannerUnlock"), !row.enabled[i]);
        ASSERT_NE(safari->Face(), nullptr);
        EXPECT_EQ(safari->Face()->color, row.enabled[i] ? BSafari::EnabledColor : BSafari::DisabledColor);
        EXPECT_EQ(IsShown(button + "/iReward"), row.badge[i]);
    }
}

// Two rules meet here. A ready video or a fitting store item makes a button appear, and the level
// enables it: at level 2 the forest is open while the park, from level 8, is shown locked.
// UnlimitedSafari brings up the forest alone, NoAdsPremium both buttons, and neither needs a video
// badge. A short list such as {true} leaves the park's entry false.
INSTANTIATE_TEST_SUITE_P(
    Buttons, SafariLockTest,
    ::testing::Values(
        LockRow{"level 2, for a video", 2, true, nullptr, true, {true, true}, {true, false}, {true, false}},
        LockRow{"level 8, for a video", 8, true, nullptr, true, {true, true}, {true, true}, {true, true}},
        LockRow{"no video ready", 2, false, nullptr, true, {false, false}, {}, {}},
        LockRow{"the safari bought", 2, false, "UnlimitedSafari", true, {true, false}, {true}, {false}},
        LockRow{"no ads premium", 2, false, "NoAdsPremium", true, {true, true}, {true, false}, {false, false}},
        LockRow{"no video badges", 8, true, nullptr, false, {true, true}, {true, true}, {false, false}}));

// --- a run ---

class SafariTest : public ShippedGame {
protected:
    // The forest safari, opened from its button (a video), replacing the level's map.
    Safari* OpenForest()
    {
        // The map is read after the overlays have finished, because the video comes before the
        // safari. The result is null when the current map is no safari.
        Click(ForestButton);
        FinishOverlays();
        return MapAs<Safari>();
    }
    std::vector<Monster*> Hunted() const { return game->map->GetStepMonsters(); }
    TimeBar& Clock() const { return *game->menuGame->timeBanner; }
};

TEST_F(SafariTest, AVideoOpensItInPlaceOfTheLevelAndAFailedOneDoesNot)
{
    BootPastSplash(2);
    // Kept to compare identity: after a failed video the very same map must still be there.
    const Map* level = game->map.Get();
    // Readiness and result are separate settings: the button can still be pressed, and showing the
    // video is what fails.
    sdk->SetPlacementResult(SDKManager::Vi_Safari, AdResult::NotReady);
    Click(ForestButton);
    FinishOverlays();
    EXPECT_EQ(game->map.Get(), level);

    sdk->SetPlacementResult(SDKManager::Vi_Safari, AdResult::Success);
    Safari* safari = OpenForest();
    ASSERT_NE(safari, nullptr);
    EXPECT_EQ(game->GetGameObject()->GetComponentsInChildren<Map>().size(), 1u) << "the level's map is gone";
    const BSafari* button = FindUi(ForestButton)->GetComponent<BSafari>();
    // The current safari is the template the button refers to, not the map built from it.
    EXPECT_EQ(parts.resourcesManager->curSafari(), button->safariMap.Get());
    EXPECT_FALSE(game->menuHome->tSafaris->IsActiveSelf());
    EXPECT_EQ(parts.levelNum->levelNum->GetText(), button->tName->GetText());
    // Opening only swaps the map; the run waits for the play button.
    EXPECT_EQ(game->state(), GameStates::Home);
}

TEST_F(SafariTest, ABoughtSafariOpensWithoutAVideo)
{
    store->SetInt("INAPPUnlimitedSafari1", 1);
    BootPastSplash(2);
    // The count before the click is the baseline, so the test depends on no number of videos shown
    // earlier.
    const int videos = sdk->GetShowCount(SDKManager::Vi_Safari);
    Click(ForestButton);
    // No overlay is finished first, so the safari must open from the click itself.
    EXPECT_NE(MapAs<Safari>(), nullptr);
    EXPECT_EQ(sdk->GetShowCount(SDKManager::Vi_Safari), videos);
}

TEST_F(SafariTest, TenRoamingEnemiesComeFromAOneSpeciesPool)
{
    BootPastSplash(2);
    const BSafari* button = FindUi(ForestButton)->GetComponent<BSafari>();
    const Monster* only = parts.resourcesManager->GetMonster(3);
    // Changed before the safari is opened, since the map is built from this template. With one
    // species in the pool each of the ten draws must give id 3.
    const_cast<Safari*>(button->safariMap.Get())->monsterPool = {only};  // the map's scene data
    ASSERT_NE(OpenForest(), nullptr);
    const std::vector<Monster*> hunted = Hunted();
    ASSERT_EQ(hunted.size(), static_cast<std::size_t>(Safari::SpawnCount));
    for (const Monster* monster : hunted) {
        EXPECT_EQ(monster->monsterId, 3);
        EXPECT_TRUE(monster->isEnemy);
        EXPECT_NE(dynamic_cast<RoamingBehaviour*>(monster->aMonsterBehaviour.Get()), nullptr);
        // One behaviour left in all, and the check above shows it is the roaming one; a second
        // would also steer the monster.
        EXPECT_EQ(monster->GetGameObject()->GetComponents<AMonsterBehaviour>().size(), 1u) << "its own one is gone";
        // Compared with the unboosted species from the catalogue, whose hit points must be more
        // than tripled.
        EXPECT_GT(monster->hp, only->hp * 3) << "boosted as a safari monster";
    }
}

struct RunRow {
    int captures;
    GameStates end;
    // The boot is at level 2: a win saves 3, a loss leaves 2.
    int level;  // saved after the run
};

class SafariRunTest : public SafariTest, public ::testing::WithParamInterface<RunRow> {};

TEST_P(SafariRunTest, TwentySecondsWinWithACaptureAndLoseWithout)
{
    const RunRow& row = GetParam();
    BootPastSplash(2);
    Safari* safari = OpenForest();
    ASSERT_NE(safari, nullptr);
    Click("MenuHome/bPlay");
    ASSERT_EQ(game->state(), GameStates::Playing);
    EXPECT_TRUE(Clock().IsDisplayed());
    EXPECT_EQ(parts.levelNum->levelNum->GetText(), safari->mapName);
    for (const Monster* monster : Hunted()) EXPECT_TRUE(monster->isActive);
    // Stands in for real throws, so the outcome depends on the count alone and not on aim or luck.
    parts.player->CaptureNums = row.captures;  // what each capture of the run counts

    // Stops 0.3 s before the end, where the run must still be on; the 0.4 s after it go 0.1 s past
    // the limit. The tolerance on the clock allows for time advancing in whole frames.
    Seconds(Safari::SAFARI_TIME - 0.3f);
    EXPECT_EQ(game->state(), GameStates::Playing);
    EXPECT_NEAR(Clock().GetTimeRemaining(), 0.3f, 0.05f);
    Seconds(0.4f);
    EXPECT_EQ(game->state(), row.end);
    EXPECT_EQ(SavedLevel(), row.level);
    if (row.end == GameStates::SafariLose) {
        EXPECT_TRUE(IsShown("MenuLose/tSafari"));
        EXPECT_TRUE(IsShown("MenuLose/MenuLoseSafari/bNext"));
    } else {
        EXPECT_TRUE(IsShown("MenuWin"));
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, SafariRunTest,
                         ::testing::Values(RunRow{0, GameStates::SafariLose, 2}, RunRow{1, GameStates::Win, 3}));

// With no empty cube there is nothing to catch with, and a full cube cannot be thrown here: the
// run still ends when the time is up.
TEST_F(SafariTest, WithoutAnEmptyCubeTheRunStillEnds)
{
    // The only slot holds a monster, which leaves the player a full cube and no empty one.
    SaveSlots({{0, false}});
    BootPastSplash(2);
    ASSERT_NE(OpenForest(), nullptr);
    Click("MenuHome/bPlay");
    const auto* emptyCubes = FindUi("MonsterInventory/BEmptyCaptureCube")->GetComponent<BEmptyCaptureCube>();
    EXPECT_FALSE(emptyCubes->btnClick->interactable);
    Click("MonsterInventory/staticCaptureCubes0");
    // Gives the chosen cube time to reach the trainer's hand.
    Seconds(1);
    ASSERT_NE(dynamic_cast<CaptureCube*>(parts.player->character->throwable.Get()), nullptr) << "the full cube in hand";
    // The cube is held, yet the player has not entered a throwing state.
    EXPECT_EQ(parts.player->state, Player::States::None);
    // The second spent above already counts, so this passes the end of the run.
    Seconds(Safari::SAFARI_TIME);
    EXPECT_EQ(game->state(), GameStates::SafariLose);
}

// A lost run can be kept for a video: the same safari is built again behind the home menu.
TEST_F(SafariTest, ALostRunKeptForAVideoBuildsTheSafariAgain)
{
    BootPastSplash(2);
    // Used afterwards only to compare addresses, as the safari it points to is replaced.
    const Safari* first = OpenForest();
    ASSERT_NE(first, nullptr);
    Click("MenuHome/bPlay");
    Seconds(Safari::SAFARI_TIME + 0.5f);
    ASSERT_EQ(game->state(), GameStates::SafariLose);
    // Anything the end of the run put on top must be gone before the lose menu can be pressed.
    FinishOverlays();

    Click("MenuLose/MenuLoseSafari/bAgain");
    FinishOverlays();
    // The video brings back the home menu and not a running safari, so play has to be pressed
    // again.
    EXPECT_EQ(game->state(), GameStates::Home);
    const Safari* again = MapAs<Safari>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    EXPECT_EQ(game->GetGameObject()->GetComponentsInChildren<Map>().size(), 1u);
    EXPECT_EQ(parts.levelNum->levelNum->GetText(), again->mapName);
    EXPECT_FALSE(game->menuHome->tSafaris->IsActiveSelf());

    // Gone home on the level's map, the safari list is back.
    Click("MenuHome/bPlay");
    // The rebuilt safari gets a full clock, and this second run is lost like the first.
    Seconds(Safari::SAFARI_TIME + 0.5f);
    FinishOverlays();
    // Declining the video drops the safari, and the map that follows is no safari, so the buttons
    // can show again.
    Click("MenuLose/MenuLoseSafari/bNext");
    EXPECT_EQ(MapAs<Safari>(), nullptr);
    EXPECT_TRUE(IsShown(ForestButton));
}

}  // namespace
