/*
 * Plays the menus around a level through their buttons: going back, winning, losing, failing a
 * capture and running out of time. A typical test boots the menus, presses its way into a state,
 * and then checks the time scale, the visible panels, the advert counts and the stored level.
 * Dialogs pause the game by setting the time scale to 0 and must restore it exactly once, and
 * adverts open overlays that a test has to finish before its next click. Several tests press twice
 * or call a handler directly to show that one dialog gives one answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "game/core/TutoManager.h"
#include "game/capture/MenuMonsterFavor.h"
#include "game/capture/MonsterInventory.h"
#include "game/channel/ChannelCanvas.h"
#include "game/channel/PopupExitGame.h"
#include "game/core/MenuGame.h"
#include "game/core/MenuRevenge.h"
#include "game/core/TimeBar.h"
#include "game/data/ResourcesManager.h"
#include "game/monsters/Safari.h"

namespace {

using platform::AdResult;

// --- the back button ---

struct BackRow {
    const char* channel;
    // Passed to the fixture together with the channel name. The name alone does not decide the
    // outcome, as the two "oppo" rows on an ordinary map show.
    bool exitDialog;
    bool safariMap;
    bool asksFirst;   // the confirmation shows and the level goes on, paused
    bool leaves;      // state Home at once
};

// GoogleTest finds this by argument type and uses it to describe a row in a failure, in place of
// the bytes of the struct.
void PrintTo(const BackRow& row, std::ostream* os)
{
    *os << row.channel << (row.exitDialog ? " with its exit dialog" : "") << (row.safariMap ? ", safari map" : "");
}

class BackButtonTest : public MenuFixture, public ::testing::WithParamInterface<BackRow> {};

// One press on the back button is checked for both outcomes. Rows that ask first go on to cancel,
// press again and confirm, so both answers are covered on the same level.
TEST_P(BackButtonTest, LeavesAtOnceOrAsksByChannel)
{
    const BackRow& row = GetParam();
    // Has to be set before booting, as the fixture builds its map during the boot.
    if (row.safariMap) buildMap = &BuildMap<Safari>;
    BootMenus(2, row.channel, row.exitDialog);
    Click("MenuHome/bPlay");
    ASSERT_EQ(game->state(), GameStates::Playing);
    // Identifies this level's map: leaving must replace it, while cancelling the dialog must keep
    // the very same object.
    const Map* level = CurrentMap();

    Click("MenuGame/bBack");
    EXPECT_EQ(game->state(), row.leaves ? GameStates::Home : GameStates::Playing);
    EXPECT_EQ(IsShown("MenuConfirmBack"), row.asksFirst);
    EXPECT_EQ(TimeScale(), row.asksFirst ? 0.0f : 1.0f);
    if (row.leaves) {
        EXPECT_NE(CurrentMap(), level) << "the next map is built behind the home menu";
    }
    if (!row.asksFirst) return;

    // Paused until answered: game time stands still, the level goes on behind the dialog.
    const double before = engine.GetTime().GetTime();
    // One second passes for the test, but with a time scale of 0 the game clock must not move at
    // all.
    Seconds(1);
    EXPECT_EQ(engine.GetTime().GetTime(), before);
    EXPECT_EQ(game->state(), GameStates::Playing);
    FinishOverlays();  // the interstitial of the dialog

    Click("MenuConfirmBack/Card/btnCancel");
    EXPECT_EQ(game->state(), GameStates::Playing);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(CurrentMap(), level);

    // Asking again after a cancel must work as it did the first time. Confirming goes Home and
    // also lifts the pause, or the home screen would stand still.
    Click("MenuGame/bBack");
    FinishOverlays();
    Click("MenuConfirmBack/Card/btnConfirm");
    EXPECT_EQ(game->state(), GameStates::Home);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(IsShown("MenuConfirmBack"));
}

// An ordinary map asks on both "oppo" and "oppo2" when they have an exit dialog. On the safari map
// "oppo2" leaves at once.
INSTANTIATE_TEST_SUITE_P(Channels, BackButtonTest,
                         ::testing::Values(BackRow{"desktop", false, false, false, true},
                                           // "oppo" without an exit dialog of its own is an ordinary channel.
                                           BackRow{"oppo", false, false, false, true},
                                           BackRow{"oppo", true, false, true, false},
                                           BackRow{"oppo2", true, false, true, false},
                                           // On a safari map only the channel named exactly "oppo" asks.
                                           BackRow{"oppo", true, true, true, false},
                                           BackRow{"oppo2", true, true, false, false}));

// Needs a captured monster whose favor has run out. Going Home then opens its panel, which holds
// back the mini video entry until it is answered.
TEST_F(MenuFixture, BackShowsTheFavorPanelsOnTheHomeScreenWithoutTheMiniVideo)
{
    BootMenus(2);
    // A bare species to capture from. The fixture's menus need a template with id 0 before a
    // capture of monster 0 can be added.
    auto species = std::make_unique<engine::GameObject>("Monster0");
    const Monster* speciesTemplate = species->AddComponent<Monster>();
    parts.resourcesManager->AddMonster(0, *speciesTemplate);
    const std::shared_ptr<Capture> sad = parts.captureManager->AddCapture(0);
    // Takes away exactly the favor the monster has, so it ends at zero, the condition for the
    // panel.
    parts.captureManager->AddMonsterFavor(sad->Id, -sad->MonsterLife);
    Click("MenuHome/bPlay");
    Click("MenuGame/bBack");
    EXPECT_EQ(game->state(), GameStates::Home);
    const MenuMonsterFavor& prompt = *game->menuMonsterFavor;
    ASSERT_TRUE(prompt.IsDisplayed());
    // The prompt must hold the shared record itself and not a copy, since its buttons act on that
    // capture.
    EXPECT_EQ(prompt.capture, sad);
    EXPECT_EQ(parts.player->FavorZeroMonsterCount, 1);
    EXPECT_FALSE(QvCanvas::IsShowingMiniVideo) << "hidden while the favor panels show";
    FinishOverlays();  // the interstitial of the way home
    Click("MenuMonsterFavor/Card/bLetHimGo");
    EXPECT_FALSE(prompt.IsDisplayed());
    EXPECT_TRUE(QvCanvas::IsShowingMiniVideo) << "back once the last panel closed";
}

// The back key opens the exit popup over a dialog that pauses the game; cancelling the popup leaves
// the game paused, and answering the dialog resumes it.
TEST_F(MenuFixture, TheBackKeyDuringAPausedDialogDoesNotUnpause)
{
    BootMenus(2);
    // The exit popup lives on the channel canvas, which this test builds itself. The frame after
    // it lets the canvas start before the popup is looked up.
    ChannelCanvas::Build(engine, {});
    Frames(1);
    ASSERT_NE(FindUi("QvCanvas/PopupExitGame"), nullptr);
    PopupExitGame* popup = FindUi("QvCanvas/PopupExitGame")->GetComponent<PopupExitGame>();
    ASSERT_NE(popup, nullptr);
    game->SetState(GameStates::Playing);

    // Pairs a dialog that pauses with the button that ends it, so the same sequence of back key
    // and popup runs over both.
    struct Dialog {
        const char* name;
        std::function<void()> open;
        std::function<void()> answer;
    };
    // Both answers call the button's handler directly, and both take the way that does not
    // confirm: a declined capture and a cancelled return.
    const Dialog dialogs[] = {
        {"failed capture", [&] { game->menuFailCapture->Show(1, "火花", [](bool) {}); },
         [&] { game->menuFailCapture->bYes->onClick.Invoke(); }},
        {"back confirmation", [&] { game->menuConfirmBack->Display(std::function<void()>{}); },
         [&] { game->menuConfirmBack->btnCancel->onClick.Invoke(); }},
    };
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        dialog.open();
        Frames(1);
        FinishOverlays();
        ASSERT_EQ(TimeScale(), 0.0f);
        PressBack();
        ASSERT_TRUE(PopupExitGame::IsActive);
        PressBack();  // a second press opens nothing more
        // Hiding must put back the time scale the popup found, which is 0 here. Resetting it to 1
        // would set the level running behind an open dialog.
        popup->Hide();
        Frames(1);
        FinishOverlays();
        EXPECT_EQ(TimeScale(), 0.0f) << "still paused by the dialog";
        // The pause belongs to the dialog, so its own answer is what brings the time scale back to
        // 1.
        dialog.answer();
        Frames(1);
        EXPECT_EQ(TimeScale(), 1.0f);
    }
}

// --- results ---

// Maps chosen as the resource manager does: kept until a won level clears the choice.
class ResultsTest : public MenuFixture {
protected:
    // Builds the maps before the boot and names them, so that tests can tell which one is being
    // played.
    void SetUp() override
    {
        for (const char* name : {"MapA", "MapB", "MapC", "MapStadium"}) {
            maps.push_back(BuildMap({{{0, 0, 0}, {{0, 0, 12}}}}));
            maps.back()->SetName(name);
        }
    }
    // The resource manager's rotation over three ordinary maps, with a stadium of its own.
    void BootWithRotation(int level)
    {
        // Booting leaves the fixture's own map in place. The rotation is therefore filled
        // afterwards, the remembered choice cleared, and Home entered again to build from it.
        BootMenus(level);
        ResourcesManager& resources = *parts.resourcesManager;
        for (int i = 0; i < 3; ++i) resources.AddMap(i, *maps[static_cast<std::size_t>(i)]->GetComponent<Map>());
        resources.stadiumMap = maps[3]->GetComponent<Map>();
        resources.mapLast(nullptr);
        // The detour through Playing is needed because the game is already in Home, and setting
        // the same state twice does nothing.
        game->SetState(GameStates::Playing);
        game->SetState(GameStates::Home);  // onto the rotation
        Frames(1);
    }
    // Compares maps by name, not by pointer: returning Home builds a new map object even when the
    // same map is replayed.
    std::string MapName() const { return CurrentMap()->GetGameObject()->GetName(); }

    // Owns the objects whose Map components were handed to the resource manager, so they stay
    // valid for the whole test.
    std::vector<std::unique_ptr<engine::GameObject>> maps;
};

// The win stores level 5 at once, while the label still names level 4. The next button then moves
// the label on and picks another map.
TEST_F(ResultsTest, WinShowsTheLevelJustWonAndNextGoesHomeOnTheNextLevel)
{
    BootWithRotation(4);
    const std::string played = MapName();
    Click("MenuHome/bPlay");
    game->SetState(GameStates::Win);
    Frames(1);
    EXPECT_TRUE(IsShown("MenuWin/Ribbon/tTitle"));
    EXPECT_EQ(TextOf("MenuWin/Ribbon/tTitle"), "挑战成功");
    EXPECT_EQ(LevelLabel(), "第4关");
    EXPECT_EQ(store->GetInt("LEVEL1"), 5);
    EXPECT_TRUE(NativeShown());
    // The slot bar gives way to the result menu and returns on the home screen. The native advert
    // does the opposite.
    EXPECT_FALSE(parts.monsterInventory->IsDisplayed());

    Click("MenuWin/bNext");
    EXPECT_EQ(game->state(), GameStates::Home);
    EXPECT_EQ(LevelLabel(), "第5关");
    EXPECT_NE(MapName(), played) << "a won level's map is chosen afresh";
    EXPECT_TRUE(parts.monsterInventory->IsDisplayed());
    EXPECT_FALSE(NativeShown());
}

// Losing neither advances the level nor clears the chosen map, so the retry comes back to level 3
// on the map with the same name.
TEST_F(ResultsTest, LoseAndRetryReplaysTheSameMap)
{
    BootWithRotation(3);
    const std::string played = MapName();
    Click("MenuHome/bPlay");
    parts.player->Lose();
    Frames(1);
    EXPECT_EQ(game->state(), GameStates::Lose);
    EXPECT_TRUE(IsShown("MenuLose/tNormal"));
    EXPECT_FALSE(IsShown("MenuLose/tSafari"));
    EXPECT_EQ(TextOf("MenuLose/tNormal/tTitle"), "挑战失败");
    EXPECT_EQ(LevelLabel(), "第3关");
    EXPECT_TRUE(NativeShown());
    EXPECT_FALSE(parts.monsterInventory->IsDisplayed());

    // The overlay opened by the lose menu has to be closed before the retry button is clicked.
    FinishOverlays();
    Click("MenuLose/bRetry");
    EXPECT_EQ(game->state(), GameStates::Home);
    EXPECT_EQ(store->GetInt("LEVEL1"), 3);
    EXPECT_EQ(MapName(), played);
    EXPECT_TRUE(parts.monsterInventory->IsDisplayed());
}

// Covers both ways out of the revenge menu: replaying keeps level 5 and its map, and watching the
// video moves on to level 6 and another map.
TEST_F(ResultsTest, RevengeReplaysTheStadiumOrSkipsItForAVideo)
{
    BootWithRotation(5);
    const std::string stadium = MapName();
    Click("MenuHome/bPlay");
    game->SetState(GameStates::Lose);
    game->menuLose->DisplayMenuRevenge();
    Frames(1);
    // The revenge menu replaces the ordinary retry button but keeps the ordinary title.
    EXPECT_FALSE(IsShown("MenuLose/bRetry"));
    EXPECT_TRUE(IsShown("MenuLose/tNormal"));
    EXPECT_TRUE(IsShown("MenuLose/MenuRevenge/bNext/iReward"));

    FinishOverlays();
    Click("MenuLose/MenuRevenge/bRevenge");
    EXPECT_EQ(game->state(), GameStates::Home);
    EXPECT_EQ(MapName(), stadium);
    EXPECT_EQ(store->GetInt("LEVEL1"), 5);
    FinishOverlays();

    // Skipping: two presses in one frame start one video; its success skips one level.
    Click("MenuHome/bPlay");
    game->SetState(GameStates::Lose);
    game->menuLose->DisplayMenuRevenge();
    Frames(1);
    FinishOverlays();
    // Taken just before the presses, so that the comparison counts the videos of this double press
    // alone.
    const int videos = Shows(SDKManager::Vi_PassLevel);
    DoublePress("MenuLose/MenuRevenge/bNext");
    Frames(1);
    EXPECT_EQ(Shows(SDKManager::Vi_PassLevel), videos + 1);
    // Calls the handler directly, so it runs whatever lies on top of the button. What is tested is
    // the menu's own refusal to act while a video is pending.
    FindUi("MenuLose/MenuRevenge/bRevenge")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(game->state(), GameStates::Lose) << "no other action while the video plays";
    FinishOverlays();
    EXPECT_EQ(game->state(), GameStates::Home);
    // The replay earlier in this test left the level at 5, so one skip gives 6. A second count of
    // the same video would give 7.
    EXPECT_EQ(store->GetInt("LEVEL1"), 6);
    EXPECT_NE(MapName(), stadium);
}

// Without a video ready the skip button is hidden, but the replay stays on offer, so the player
// still has a way out of the menu.
TEST_F(ResultsTest, TheSkipButtonWaitsForItsVideo)
{
    sdk->SetPlacementReady(SDKManager::Vi_PassLevel, false);
    BootWithRotation(5);
    game->SetState(GameStates::Playing);
    game->SetState(GameStates::Lose);
    game->menuLose->DisplayMenuRevenge();
    EXPECT_TRUE(IsShown("MenuLose/MenuRevenge/bRevenge"));
    EXPECT_FALSE(IsShown("MenuLose/MenuRevenge/bNext"));
}

// Hiding a result menu that is not shown, as every state change does, leaves the slot bar as the
// screen that hid it set it: here the order of the egg and evolution displays, bar first.
TEST_F(MenuFixture, AResultMenuThatWasNotShownLeavesTheSlotBarHidden)
{
    BootMenus();
    ASSERT_TRUE(parts.monsterInventory->IsDisplayed());
    // The bar is hidden before the menus, as those displays do it. A result menu that showed the
    // bar again whenever it was hidden would undo this line.
    parts.monsterInventory->Hide();
    game->HideAllMenus();
    EXPECT_FALSE(parts.monsterInventory->IsDisplayed());
    // A state change hides the menus as well, so the same rule is checked along the path the game
    // takes.
    game->SetState(GameStates::Shop);
    EXPECT_FALSE(parts.monsterInventory->IsDisplayed());
}

// A second back confirmation while one is open is ignored: the first answer's callback runs alone
// and the game resumes, instead of restoring the pause the second one would have saved.
TEST_F(MenuFixture, ASecondBackConfirmationWhileOneIsOpenChangesNothing)
{
    BootMenus(2, "oppo");
    game->SetState(GameStates::Playing);
    Frames(1);
    int first = 0, second = 0;
    game->menuConfirmBack->Display([&] { ++first; });
    // Counted after the first dialog opened, so its own advert is included. An equal count
    // afterwards shows that the second call did not get as far as an advert.
    const int interstitials = Shows(SDKManager::Int_BackToMain);
    game->menuConfirmBack->Display([&] { ++second; });
    EXPECT_EQ(Shows(SDKManager::Int_BackToMain), interstitials);
    FinishOverlays();
    EXPECT_EQ(TimeScale(), 0.0f);
    Click("MenuConfirmBack/btnConfirm");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(game->menuConfirmBack->IsDisplayed());
    // A second dialog would have saved the time scale 0 as the value to restore, and the game
    // would still be paused here.
    EXPECT_EQ(TimeScale(), 1.0f);
}

// --- the failed capture ---

class FailCaptureTest : public MenuFixture {
protected:
    // Starts inside a level with the first capture slot at hand. The slot is shared with the
    // capture manager, so its Life reflects what the dialog did.
    void SetUp() override
    {
        BootMenus(2);
        game->SetState(GameStates::Playing);
        slot = parts.captureManager->GetAllCaptures().front();
    }
    // The capture cube's call on the scene's dialog.
    void FailCapture()
    {
        // Emptied for each new dialog, so that one entry afterwards means exactly one answer from
        // this showing.
        answers.clear();
        ASSERT_TRUE(game->menuFailCapture);
        game->menuFailCapture->Show(slot->Id, "火花", [this](bool sure) { answers.push_back(sure); });
        Frames(1);
    }

    std::shared_ptr<Capture> slot;
    // Collects the callback's results in order: false for a declined capture, true for a forced
    // one. An empty list means the dialog is still undecided.
    std::vector<bool> answers;
};

// Both ways to decline, bYes and bCancel, must behave the same: one answer, one life less, the
// loss saved, the game running again and the dialog closed.
TEST_F(FailCaptureTest, DeclinedItCostsOneCaptureLife)
{
    // On the oppo type the decline shows no interstitial, so nothing but the gate stops a second
    // press in the same frame.
    struct Row {
        const char* button;
        const char* channel;
        int interstitials;  // "level_up" is meant for the ordinary channels
    };
    for (const Row& row : {Row{"bYes", "desktop", 1}, Row{"bCancel", "desktop", 1}, Row{"bYes", "oppo", 0}}) {
        SCOPED_TRACE(std::string(row.button) + " on " + row.channel);
        // Switches the channel on the running scene, so the dialog has to ask for it when it is
        // answered and not remember it from the boot.
        SetChannel(row.channel, std::string(row.channel) == "oppo");
        // Read anew in each round, since the round before has already taken one life.
        const int life = slot->Life;
        FailCapture();
        EXPECT_TRUE(IsShown("MenuFailCapture"));
        EXPECT_EQ(TextOf("MenuFailCapture/Card/tTitle"), "火花更喜欢自由的生活");
        EXPECT_EQ(TimeScale(), 0.0f);
        EXPECT_TRUE(IsShown("MenuFailCapture/Card/bReward"));
        EXPECT_TRUE(NativeShown());
        EXPECT_FALSE(QvCanvas::IsShowingMiniVideo);

        const int interstitials = Shows(SDKManager::Int_CatchFail);
        DoublePress(std::string("MenuFailCapture/Card/") + row.button);  // two presses: one answer
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_EQ(slot->Life, life - 1);
        // Read back through the data manager, which shows that the loss reached the save and not
        // just the record in memory.
        EXPECT_EQ(parts.dataManager->GetCaptures().front().Life, life - 1) << "saved";
        EXPECT_EQ(TimeScale(), 1.0f);
        EXPECT_FALSE(IsShown("MenuFailCapture"));
        EXPECT_FALSE(NativeShown());
        // The advert is counted one frame after the answer, and finishing it below keeps it from
        // covering the next row's buttons.
        Frames(1);
        EXPECT_EQ(Shows(SDKManager::Int_CatchFail), interstitials + row.interstitials);
        FinishOverlays();
    }
}

// The reward leads to the opposite answer: true is reported, no life is taken and the decline's
// advert does not show.
TEST_F(FailCaptureTest, TheVideoForcesTheCapture)
{
    const int life = slot->Life;
    FailCapture();
    Click("MenuFailCapture/Card/bReward");
    ASSERT_TRUE(sdk->IsOverlayOpen());
    // Calls the decline handler while the video runs. Without the guard the dialog would answer
    // false now and true when the video ends.
    FindUi("MenuFailCapture/Card/bYes")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(answers.empty()) << "no decline while the video plays";
    EXPECT_EQ(TimeScale(), 0.0f);
    FinishOverlays();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(slot->Life, life) << "a forced capture costs nothing here";
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(IsShown("MenuFailCapture"));
    EXPECT_EQ(Shows(SDKManager::Int_CatchFail), 0);
}

// Closing the video without the reward is not an answer. The dialog stays open and paused, and
// declining must work again afterwards, so the guard has to be released.
TEST_F(FailCaptureTest, AVideoClosedEarlyKeepsTheDialogOpen)
{
    FailCapture();
    Click("MenuFailCapture/Card/bReward");
    Click("ChannelOverlay/RewardedVideo/bClose");
    FinishOverlays();
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(IsShown("MenuFailCapture"));
    EXPECT_EQ(TimeScale(), 0.0f);
    Click("MenuFailCapture/Card/bYes");
    EXPECT_EQ(answers, std::vector<bool>{false});
}

// With no video ready the dialog offers just the decline, so it can still be closed and the pause
// ended.
TEST_F(FailCaptureTest, NoVideoButtonWithoutAVideo)
{
    sdk->SetPlacementReady(SDKManager::Vi_ForceCatch, false);
    FailCapture();
    EXPECT_FALSE(IsShown("MenuFailCapture/Card/bReward"));
    EXPECT_TRUE(IsShown("MenuFailCapture/Card/bYes"));
}

// --- the level overlay and the countdown bar ---

TEST_F(MenuFixture, TheLevelOverlayStartsTheFirstTutorialAndResetsTheCaptureCount)
{
    // Set before the boot, and 0 counts as not yet played, so the step must start with the level.
    store->SetInt("Tuto_FirstGame", 0);
    BootMenus(1);
    // A leftover count from an earlier level, so the 0 below proves a reset and not just an
    // untouched default.
    parts.player->CaptureNums = 4;
    Click("MenuHome/bPlay");
    EXPECT_EQ(parts.player->CaptureNums, 0);
    EXPECT_EQ(LevelLabel(), "第1关");
    EXPECT_TRUE(TutoManager::Running());
    EXPECT_TRUE(static_cast<bool>(game->menuGame->clickInvoke));

    // Marks the step as done, as finishing it would, so that the second visit to the level can be
    // checked for staying quiet.
    parts.dataManager->SetTuto("FirstGame");
    game->SetState(GameStates::Home);
    Frames(1);
    EXPECT_FALSE(TutoManager::Running()) << "leaving the level interrupts the step";
    // Cleared by hand so that a callback found after the next entry could only come from a step
    // that started again.
    game->menuGame->clickInvoke = nullptr;
    game->SetState(GameStates::Playing);
    EXPECT_FALSE(TutoManager::Running()) << "a finished step does not start again";
    EXPECT_FALSE(static_cast<bool>(game->menuGame->clickInvoke));

    // The safari display swaps the trainer banner in and the slot bar's buttons out. Turning it
    // off must bring the capture cube button back.
    game->menuGame->ShowSafari(true);
    EXPECT_TRUE(IsShown("MenuGame/trainerBanner"));
    EXPECT_FALSE(IsShown("MonsterInventory/BEmptyCaptureCube"));
    EXPECT_FALSE(IsShown("MonsterInventory/BtUnlockSlot"));
    game->menuGame->ShowSafari(false);
    EXPECT_FALSE(IsShown("MenuGame/trainerBanner"));
    EXPECT_TRUE(IsShown("MonsterInventory/BEmptyCaptureCube"));
}

TEST_F(MenuFixture, TheCountdownRunsInGameTimeAndCompletesOnce)
{
    BootMenus(2);
    game->SetState(GameStates::Playing);
    TimeBar& bar = *game->menuGame->timeBanner;
    int completed = 0;
    bar.Display(1.0f, [&] { ++completed; });
    Seconds(0.5f);
    // Half of a one-second countdown has run, so the bar is half full. The tolerance allows for
    // time advancing in whole frames.
    EXPECT_NEAR(bar.fillBar->fillAmount, 0.5f, 0.05f);

    engine.GetTime().SetTimeScale(0);
    // Twice the full duration passes while paused. Had it counted, the bar would have completed
    // here.
    Seconds(2);
    EXPECT_EQ(completed, 0) << "frozen while paused";
    engine.GetTime().SetTimeScale(1);
    // 0.5 + 0.6 = 1.1 seconds of game time, just past the end, so the callback has run and the bar
    // has hidden itself.
    Seconds(0.6f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(bar.IsDisplayed());
    // Another second after the end shows that the finished bar does not call back again.
    Seconds(1);
    EXPECT_EQ(completed, 1);

    // Cancelled: nothing at zero, and the bar stays until its owner hides it.
    bar.Display(0.5f, [&] { ++completed; });
    // Cancelled at 0.2 of 0.5 seconds. The full second that follows would have been enough to
    // complete it, so the unchanged count shows that the callback was dropped.
    Seconds(0.2f);
    bar.Cancel();
    Seconds(1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(bar.IsDisplayed());
}

}  // namespace
