/*
 * Checks the home screen: which entries a level shows, when a win grants a free capture slot, when
 * the sign-in panel opens by itself, where the buttons lead and how the tutorial hooks fire. A
 * test first prepares the saved values, the video readiness and the fixture's fields, then calls
 * BootMenus, which builds the scene from them. After that it mostly acts through Click, which
 * fails on a covered button, so overlays and panels have to be closed before the next press.
 * Expected texts and levels follow from the fixture's unlock levels, 3 and 6, and its fixed date.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "game/core/GuideMask.h"
#include "game/core/TutoManager.h"
#include "game/capture/BtUnlockSlot.h"

namespace {

// --- the entries by level ---

struct EntryRow {
    int level;
    bool shopVideoReady;
    // True saves a sign-in index of 8, past the seven days, before the boot.
    bool signInFinished;
    // True puts the fixture's date inside the gift bag's event, false puts the event in the year
    // before.
    bool giftBagDates;
    std::map<std::string, bool> shown;  // home menu child -> visible
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing row, so it
// must stay in the namespace of EntryRow. The row {2, false, false, true} prints as "level 2, no
// store video, gift bag on".
void PrintTo(const EntryRow& row, std::ostream* os)
{
    *os << "level " << row.level << (row.shopVideoReady ? "" : ", no store video") << (row.signInFinished ? ", sign-in done" : "")
        << (row.giftBagDates ? ", gift bag on" : "");
}

// A gift bag with one distribution at 9:00, whose event runs through `day` or ended before it.
GiftBagContent GiftBagAround(const engine::DateTime& day, bool running)
{
    GiftBagContent content;
    const int year = day.GetYear();
    // For the fixture's day in December 2026 a running event lasts from 1 January 2026 to 1
    // January 2027. An ended one ran from 1 January to 1 February 2025.
    content.data.rewardDate = running ? PeriodTime{year, 1, 1, year + 1, 1, 1} : PeriodTime{year - 1, 1, 1, year - 1, 2, 1};
    DistributionData distribution;
    // The fixture's clock stands at 10:00, so this hour has already passed today.
    distribution.hours = 9;
    distribution.rewardDatas = {{BonusType::LeafFood, 1}};
    content.data.distributionDatas = {distribution};
    return content;
}

// Joins the menu fixture with a table row, so the test body below runs once per row, each time
// with a freshly booted scene.
class HomeEntriesTest : public MenuFixture, public ::testing::WithParamInterface<EntryRow> {};

TEST_P(HomeEntriesTest, EntriesUnlockByLevel)
{
    const EntryRow& row = GetParam();
    sdk->SetPlacementReady(SDKManager::Vi_Shop, row.shopVideoReady);
    // Past the last of the seven days: the sign-in is over for good.
    if (row.signInFinished) store->SetInt("SignInIndex_", 8);
    // BootMenus copies this field into the scene options, so it has to be set before the boot.
    giftBag = GiftBagAround(Today, row.giftBagDates);
    BootMenus(row.level);

    ASSERT_EQ(game->state(), GameStates::Home);
    EXPECT_EQ(LevelLabel(), "第" + std::to_string(row.level) + "关");
    EXPECT_TRUE(IsShown("MenuHome/bPlay"));
    EXPECT_TRUE(IsShown("MenuHome/bSetting"));
    // Only the children named in the row's map are checked; an entry left out of the map is not
    // tested.
    for (const auto& [child, shown] : row.shown) EXPECT_EQ(IsShown("MenuHome/" + child), shown) << child;
}

// The base expectations. A row uses one of these maps as it stands or changes a single entry with
// With.
const std::map<std::string, bool> Level1 = {{"bShop", false},     {"bDraw", false},    {"bAchivement", false},
                                            {"bSignIn", false},   {"bGashapon", false}, {"bHomeLand", false},
                                            {"allSafari", false}, {"GiftBagButton", false}};
const std::map<std::string, bool> Level2 = {{"bShop", true},     {"bDraw", true},     {"bAchivement", true},
                                            {"bSignIn", true},   {"bGashapon", true}, {"bHomeLand", false},
                                            {"allSafari", true}, {"GiftBagButton", false}};
const std::map<std::string, bool> Level5 = {{"bShop", true},     {"bDraw", true},     {"bAchivement", true},
                                            {"bSignIn", true},   {"bGashapon", true}, {"bHomeLand", true},
                                            {"allSafari", true}, {"GiftBagButton", true}};

// The map is taken by value, so the shared constants stay unchanged. A child missing from the map
// would be added, so its name must match the menu's exactly.
std::map<std::string, bool> With(std::map<std::string, bool> shown, const std::string& child, bool visible)
{
    shown[child] = visible;
    return shown;
}

// The level 3 row starts from Level2 and turns only the gift bag on, so it also expects the home
// land to be still hidden there.
INSTANTIATE_TEST_SUITE_P(
    Levels, HomeEntriesTest,
    ::testing::Values(EntryRow{1, true, false, true, Level1}, EntryRow{2, true, false, true, Level2},
                      EntryRow{5, true, false, true, Level5},
                      // The store waits for its video; the sign-in goes once every day is claimed.
                      EntryRow{2, false, false, true, With(Level2, "bShop", false)},
                      EntryRow{5, true, true, true, With(Level5, "bSignIn", false)},
                      // The gift bag from level 3, within its dates only.
                      EntryRow{3, true, false, true, With(Level2, "GiftBagButton", true)},
                      EntryRow{5, true, false, false, With(Level5, "GiftBagButton", false)}));

// --- the free capture slots ---

class FreeSlotTest : public MenuFixture {
protected:
    // Wins the level being played and goes home with the win menu's button.
    void WinAndGoHome()
    {
        // The win is reached through Playing so that it ends a level in progress. Overlays are
        // finished before and after the button, since an ad covering the win menu would make the
        // click fail and one left open would block the next step.
        game->SetState(GameStates::Playing);
        game->SetState(GameStates::Win);
        Frames(1);
        FinishOverlays();
        Click("MenuWin/bNext");
        FinishOverlays();
        ASSERT_EQ(game->state(), GameStates::Home);
    }
};

TEST_F(FreeSlotTest, WinningAnUnlockLevelGrantsOneSlotAndMovesTheHint)
{
    BootMenus(2);
    // The listener holds a reference to this local, while the handler is static and outlives the
    // test. That is why the listener is removed at the end.
    int announced = 0;
    const engine::ListenerId listener =
        BtUnlockSlot::AddEmptyCaptureHandler.AddListener([&](const std::shared_ptr<Capture>&) { ++announced; });
    EXPECT_TRUE(IsShown("MenuHome/objFreeCapture"));
    EXPECT_EQ(TextOf("MenuHome/objFreeCapture/tFreeCaptureText"), "第3关");
    // Later counts are compared with this starting number, so the test does not depend on how many
    // slots a new player has.
    const int slots = parts.captureManager->CaptureCount();

    WinAndGoHome();  // level 2: below the first unlock level
    EXPECT_EQ(parts.captureManager->CaptureCount(), slots);
    // The saved value follows the grants: still 0 after level 2, then 1 once level 3 has given its
    // slot.
    EXPECT_EQ(store->GetInt("UnlockEmptyCaptureLevel"), 0);
    EXPECT_EQ(TextOf("MenuHome/objFreeCapture/tFreeCaptureText"), "第3关");

    WinAndGoHome();  // level 3
    EXPECT_EQ(parts.captureManager->CaptureCount(), slots + 1);
    EXPECT_FALSE(parts.captureManager->GetAllCaptures().back()->HasMonster());
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(store->GetInt("UnlockEmptyCaptureLevel"), 1);
    EXPECT_EQ(store->GetInt("LEVEL1"), 4);
    // The hint now names the next promised level, the second of 3 and 6.
    EXPECT_EQ(TextOf("MenuHome/objFreeCapture/tFreeCaptureText"), "第6关");

    WinAndGoHome();  // levels 4 and 5 grant nothing
    WinAndGoHome();
    EXPECT_EQ(parts.captureManager->CaptureCount(), slots + 1);

    WinAndGoHome();  // level 6: the last promised slot
    EXPECT_EQ(parts.captureManager->CaptureCount(), slots + 2);
    EXPECT_EQ(announced, 2);
    EXPECT_FALSE(IsShown("MenuHome/objFreeCapture")) << "every promised slot granted";
    BtUnlockSlot::AddEmptyCaptureHandler.RemoveListener(listener);
}

TEST_F(FreeSlotTest, ALateLevelGrantsOneSlotPerFinishedLevel)
{
    // A player already past both unlock levels (a save from before the promise) catches up one
    // slot per finished level, not both at once.
    BootMenus(9);
    const int slots = parts.captureManager->CaptureCount();
    WinAndGoHome();
    EXPECT_EQ(parts.captureManager->CaptureCount(), slots + 1);
    // Only the promise for level 3 has been used up, so the hint names level 6 although the player
    // is already beyond it.
    EXPECT_EQ(TextOf("MenuHome/objFreeCapture/tFreeCaptureText"), "第6关");
    WinAndGoHome();
    EXPECT_EQ(parts.captureManager->CaptureCount(), slots + 2);
}

// --- the sign-in opened by itself ---

class AutoSignInTest : public MenuFixture {
protected:
    void SetUp() override
    {
        // BootMenus would otherwise save today's sign-in as claimed, and the panel would have no
        // reason to open.
        signedInToday = false;
    }
    // Leaves home and comes back, which gives the menu a new occasion to open the panel. The half
    // second is longer than the 0.1 s delay, so a panel that is still closed was really held back.
    void HomeAgain()
    {
        game->SetState(GameStates::Playing);
        game->SetState(GameStates::Home);
        Seconds(0.5f);
    }
    bool SignInOpen() { return IsShown("SignInPanel"); }

};

TEST_F(AutoSignInTest, OpensOnceARunAfterTheSplashAndNotOnLevelOne)
{
    // The fixture's constructor marks the splash as over, so this must be undone before the boot.
    QvCanvas::IsLoadingSceneFinish = false;
    BootMenus(2);
    // A whole second is far beyond the opening delay, which leaves the splash as the reason for
    // the closed panel.
    Seconds(1);
    EXPECT_FALSE(SignInOpen()) << "the launch splash still covers the game";
    EXPECT_TRUE(IsShown("MenuHome/bSignIn/signInRedDot"));

    QvCanvas::IsLoadingSceneFinish = true;
    Frames(2);
    EXPECT_FALSE(SignInOpen()) << "0.1 s after the splash";
    Seconds(0.1f);
    EXPECT_TRUE(SignInOpen());
    // The flag is set by the automatic opening, and the return home below must then leave the
    // panel closed.
    EXPECT_TRUE(game->menuHome->hasShowSignIn);

    Click("SignInPanel/Card/_btnClose");
    HomeAgain();  // closed without signing in: not again in this run
    EXPECT_FALSE(SignInOpen());

    // A claim hides the dot at once.
    Click("MenuHome/bSignIn");
    Click("SignInPanel/Card/_btnClick");
    EXPECT_FALSE(IsShown("MenuHome/bSignIn/signInRedDot"));
}

TEST_F(AutoSignInTest, HeldBackByATutorial)
{
    BootMenus(2);
    // BootMenus has run just one frame, less than the opening delay, so the tutorial still starts
    // in time to hold the panel back.
    TutoManager::Instance()->IsTutoing = true;
    Seconds(0.5f);
    EXPECT_FALSE(SignInOpen()) << "a tutorial is running";

    TutoManager::Instance()->IsTutoing = false;
    // The panel is expected after home is entered again, not at the moment the tutorial ends.
    HomeAgain();
    EXPECT_TRUE(SignInOpen());
}

TEST_F(AutoSignInTest, NotOnceSignedToday)
{
    // SetUp switched off the fixture's own claim, so it is written here, before the boot reads the
    // store.
    SignedInToday();
    BootMenus(2);
    Seconds(0.5f);
    EXPECT_FALSE(SignInOpen());
    EXPECT_FALSE(IsShown("MenuHome/bSignIn/signInRedDot"));
    EXPECT_TRUE(IsShown("MenuHome/bSignIn")) << "the next days are still to come";
}

TEST_F(AutoSignInTest, NeverOnLevelOne)
{
    BootMenus(1);
    Seconds(0.5f);
    EXPECT_FALSE(SignInOpen());
}

// --- the buttons ---

TEST_F(MenuFixture, EachButtonOpensItsDestination)
{
    // Level 5 is the level in the table above at which every entry pressed here is visible.
    BootMenus(5);
    Click("MenuHome/bDraw");
    EXPECT_TRUE(IsShown("MenuDrawing"));
    Click("MenuDrawing/Card/btnClose");
    EXPECT_FALSE(IsShown("MenuDrawing"));
    // The drawing menu opens over the home screen without a state change, unlike the shop and the
    // home land further down.
    EXPECT_EQ(game->state(), GameStates::Home);

    Click("MenuHome/bGashapon");
    EXPECT_TRUE(IsShown("Gashapon"));
    // Each panel is closed before the next entry is pressed, because Click refuses a button that
    // something covers.
    Click("Gashapon/Card/btnClose");
    EXPECT_FALSE(IsShown("Gashapon"));

    Click("MenuHome/bSignIn");
    EXPECT_TRUE(IsShown("SignInPanel"));
    Click("SignInPanel/Card/_btnClose");
    EXPECT_FALSE(IsShown("SignInPanel"));
    Click("MenuHome/bAchivement");
    EXPECT_TRUE(IsShown("AchivementPanel"));
    Click("AchivementPanel/Card/_btnClose");
    EXPECT_FALSE(IsShown("AchivementPanel"));

    Click("MenuHome/bSetting");
    EXPECT_TRUE(utility->IsSettingsOpen());
    utility->CloseSettings();
    Frames(1);

    Click("MenuHome/bShop");
    EXPECT_EQ(game->state(), GameStates::Shop);
    EXPECT_TRUE(IsShown("MenuShop"));
    Click("MenuShop/Card/bBack");
    EXPECT_EQ(game->state(), GameStates::Home);

    Click("MenuHome/bHomeLand");
    EXPECT_EQ(game->state(), GameStates::HomeLand);
    Click("MenuHomeLand/btnBack");
    EXPECT_EQ(game->state(), GameStates::Home);

    Click("MenuHome/bPlay");
    EXPECT_EQ(game->state(), GameStates::Playing);
    EXPECT_TRUE(IsShown("MenuGame/bBack"));
}

TEST_F(MenuFixture, NoPressWhileAVideoCoversTheGame)
{
    BootMenus(2);
    SDKManager::ShowVideo(SDKManager::Vi_Safari, {});
    Frames(1);
    ASSERT_TRUE(sdk->IsOverlayOpen());
    // Calling the listeners directly goes around the UI's own cover check, so this tests that the
    // game itself ignores the press.
    engine::Button* play = FindUi("MenuHome/bPlay")->GetComponent<engine::Button>();
    play->onClick.Invoke();  // a press that reached the button regardless
    EXPECT_EQ(game->state(), GameStates::Home);
    FinishOverlays();
    // The same button works once the video has ended, so the block lasts no longer than the
    // overlay.
    Click("MenuHome/bPlay");
    EXPECT_EQ(game->state(), GameStates::Playing);
}

// --- the tutorials' hooks ---

TEST_F(MenuFixture, TutorialsStartAFrameAfterTheHomeScreenAndTheirHooksRunOnce)
{
    std::vector<std::string> steps;
    store->SetInt("Tuto_MonsterCapture", 0);
    // The saved slot holds monster 0, whereas an empty slot has -1, so the capture tutorial has a
    // monster to work with. The two raw strings join into one JSON array.
    store->SetString("CAPTURES1", R"([{"Id":1,"Life":3,"MonsterId":0,"MonsterLife":3,"MonsterTalent":50,"Sort":1,"Type":0,)"
                                  R"("Level":1,"Hunger":8,"Ultimate":false,"UltimateRequiredTimes":0,"CustomName":null,"WorkingType":0}])");
    BootMenus(5);
    // BootMenus ends after a single frame, and the hook appears only in the next one.
    EXPECT_FALSE(game->menuHome->tutoInvoke) << "a frame later";
    Frames(1);
    ASSERT_TRUE(game->menuHome->tutoInvoke);
    // Both steps started; stand-ins for what they hand back record the presses.
    game->menuHome->tutoInvoke = [&] { steps.emplace_back("MonsterCapture pressed"); };
    // The state is recorded at the moment the hook runs. The expected text ends in 1, the value of
    // the home state, which shows that the hook fires before the switch to HomeLand.
    game->menuHome->tutoHomeLandInvoke = [&] {
        steps.emplace_back("HomeLand pressed in " + std::to_string(static_cast<int>(game->state())));
    };
    // The guide mask has to go first, or it could cover the buttons and make the clicks below
    // fail.
    TutoManager::Instance()->guideMask->Close();

    // The first press of a slot button at home runs the hook; the next finds it gone.
    Click("MonsterInventory/staticCaptureCubes0");
    // This second press must add nothing, so the list compared below still has one entry for the
    // slot.
    Click("MonsterInventory/staticCaptureCubes0");
    Click("MenuHome/bHomeLand");
    EXPECT_EQ(game->state(), GameStates::HomeLand);
    EXPECT_EQ(steps, (std::vector<std::string>{"MonsterCapture pressed", "HomeLand pressed in 1"}))
        << "the home-land step ends before the state changes";
    Click("MenuHomeLand/btnBack");
    Click("MenuHome/bHomeLand");
    EXPECT_EQ(steps.size(), 2u) << "the hook runs once";
}

}  // namespace
