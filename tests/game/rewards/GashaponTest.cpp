/*
 * Tests a prize machine in a booted scene: weighted prizes, free draws limited by a daily
 * allowance and a cool-down, draws paid with a video, and the popup. A draw grants its prize at
 * once; the animation and popup follow. Three saved values carry the free draws across launches:
 * the number used, the day's stamp and the cool-down's end. The scene's clock, moved by the tests,
 * decides on dates and cool-downs, while the animation and the countdown text advance as frames
 * run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardsScene.h"
#include "engine/anim2d/SkeletonGraphic.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/rewards/Gashapon.h"

namespace {

class GashaponTest : public ::testing::Test {
protected:
    // The shipped scene at level 2, today's sign-in claimed (its panel stays closed).
    void Boot(RewardsScene& scene)
    {
        scene.store->SetInt("SignInCurrentDay", 1);
        scene.store->SetString("SignInDate", scene.clock->Now().ToString());
        scene.Boot(2);
        menu = static_cast<Gashapon*>(scene.parts.game->gashapon.Get());
        ASSERT_NE(menu, nullptr);
    }
    void Open(RewardsScene& scene)
    {
        scene.Click("MenuHome/bGashapon");
        ASSERT_TRUE(scene.IsShown("Gashapon"));
    }
    // Waits out the machine's animation and confirms the popup.
    void Collect(RewardsScene& scene)
    {
        // Gives up after 300 frames, 10 seconds at 30 frames a second, and the assertion then
        // reports the absent popup.
        for (int i = 0; i < 300 && !scene.IsShown("Gashapon/objReward"); ++i) scene.Frames(1);
        ASSERT_TRUE(scene.IsShown("Gashapon/objReward"));
        scene.Click("Gashapon/objReward/Card/btnConfirmReward");
        scene.FinishOverlays();
    }
    std::string LeftText(RewardsScene& scene) { return scene.TextOf("Gashapon/Card/txtLeftRewardTimes"); }
    bool FreeEnabled(RewardsScene& scene) { return scene.Interactable("Gashapon/Card/btnFree"); }
    bool ClockShown(RewardsScene& scene) { return scene.IsShown("Gashapon/Card/txtCountDownTimes"); }
    std::string ClockText(RewardsScene& scene) { return scene.TextOf("Gashapon/Card/txtCountDownTimes"); }
    void CloseAndOpen(RewardsScene& scene)
    {
        // Opening is where the saved stamps are compared with the clock, so tests that move the
        // clock reopen the menu.
        scene.Click("Gashapon/Card/btnClose");
        Open(scene);
        scene.Frames(1);  // the first tick writes the clock
    }

    TempPrefs prefs;
    Gashapon* menu = nullptr;
};

TEST_F(GashaponTest, TheWeightedTableIsDrawnInItsSharesAndAWeightOfZeroNever)
{
    RewardsScene scene(prefs.File());
    Boot(scene);
    // The weights add up to 100, so they read as percentages. Each currency row gives one unit, so
    // the gains in the wallet count the draws.
    menu->gashaponReward = {{BonusType::LeafFood, 1, 50}, {BonusType::MonsterBerry, 1, 30},
                            {BonusType::ForestSprings, 1, 20}, {BonusType::AdvancedCapture, 1, 0}};
    DataManager& data = *scene.parts.dataManager;
    const int food = data.GetFood(), berries = data.GetMonsterFruit(), springs = data.GetSpring();
    const int slots = scene.parts.captureManager->CaptureCount();
    constexpr int Draws = 3000;
    for (int i = 0; i < Draws; ++i) ASSERT_TRUE(menu->Reward());
    // Shares of 50 %, 30 % and 20 %, within four standard deviations of the seeded run.
    EXPECT_NEAR(data.GetFood() - food, 1500, 110);
    // One standard deviation is sqrt(n x p x (1 - p)). For 30 % of 3000 that is about 25.1, and
    // four of them give the 100 here; 50 % gives 27.4 and 110, 20 % gives 21.9 and about 88, taken
    // as 90.
    EXPECT_NEAR(data.GetMonsterFruit() - berries, 900, 100);
    EXPECT_NEAR(data.GetSpring() - springs, 600, 90);
    EXPECT_EQ(data.GetFood() - food + data.GetMonsterFruit() - berries + data.GetSpring() - springs, Draws);
    EXPECT_EQ(scene.parts.captureManager->CaptureCount(), slots) << "the row of weight 0 never comes";
}

TEST_F(GashaponTest, FreeDrawsComeOneCoolDownApartUpToTheDaysAllowance)
{
    RewardsScene scene(prefs.File());
    Boot(scene);
    // The texts and times below are worked out from these two settings, so a change to them stops
    // the test here.
    ASSERT_EQ(menu->gashaponTimes.freeTimes, 3);
    ASSERT_FLOAT_EQ(menu->gashaponTimes.countDownSeconds, 300);
    Open(scene);
    EXPECT_EQ(LeftText(scene), "免费领取次数：3") << "the first opening ever resets the allowance";
    EXPECT_TRUE(FreeEnabled(scene));
    EXPECT_FALSE(ClockShown(scene));

    const int interstitials = scene.Shows(SDKManager::Int_GetGashapon);
    scene.Click("Gashapon/Card/btnFree");
    // The use is saved on the click, before the popup appears, so 3 - 1 = 2 draws are left while
    // the machine is still running.
    EXPECT_EQ(scene.Pref(Gashapon::GashaponFreeRewardTime), 1);
    EXPECT_EQ(LeftText(scene), "免费领取次数：2");
    EXPECT_FALSE(FreeEnabled(scene));
    EXPECT_TRUE(ClockShown(scene));
    EXPECT_EQ(ClockText(scene), "05:00");
    Collect(scene);
    EXPECT_EQ(scene.Shows(SDKManager::Int_GetGashapon), interstitials + 1) << "a free draw's popup is followed by one";
    EXPECT_EQ(scene.store->GetString(Gashapon::GashaponFreeCountDown), RewardsScene::Start.AddSeconds(300).ToString())
        << "the cool-down's end is stored";

    // Reopened a second before the end: still waiting; the clock runs out and the button comes back.
    scene.clock->Set(RewardsScene::Start.AddSeconds(299));
    CloseAndOpen(scene);
    EXPECT_FALSE(FreeEnabled(scene));
    EXPECT_EQ(ClockText(scene), "00:01");
    // The reopened menu had one second to go; 2.1 seconds of frames run it out with some margin.
    scene.Seconds(2.1f);
    EXPECT_TRUE(FreeEnabled(scene));
    EXPECT_FALSE(ClockShown(scene));

    // The second draw starts another cool-down; the third, the day's last, none.
    scene.Click("Gashapon/Card/btnFree");
    Collect(scene);
    // The second draw was made with the clock at 299 s, so its cool-down ends at 599 s and is over
    // at 600 s.
    scene.clock->Set(RewardsScene::Start.AddSeconds(600));
    CloseAndOpen(scene);
    ASSERT_TRUE(FreeEnabled(scene));
    scene.Click("Gashapon/Card/btnFree");
    EXPECT_EQ(LeftText(scene), "免费领取次数：0");
    EXPECT_FALSE(FreeEnabled(scene));
    EXPECT_FALSE(ClockShown(scene)) << "no cool-down after the last free draw";
    Collect(scene);
    // Four hours after the start it is 14:00 on the same date and any cool-down is long past, so
    // the used-up allowance alone disables the button.
    scene.clock->Set(RewardsScene::Start.AddSeconds(4 * 3600));
    CloseAndOpen(scene);
    EXPECT_FALSE(FreeEnabled(scene)) << "used up for the rest of the day";

    // The first opening on the next calendar day resets the allowance.
    scene.clock->Set({2026, 12, 23, 0, 0, 5});
    // Only 14 hours have passed since the first opening at 10:00: the change of date brings the
    // reset, not a full day gone by.
    CloseAndOpen(scene);
    EXPECT_EQ(LeftText(scene), "免费领取次数：3");
    EXPECT_TRUE(FreeEnabled(scene));
    EXPECT_EQ(scene.store->GetString(Gashapon::GashaponDate), "2026/12/23 00:00:05");
}

TEST_F(GashaponTest, ACoolDownRunsOnAcrossMidnightAndARestart)
{
    // A draw at 23:58:00 puts the end of the 300-second cool-down at 00:03:00 on the next day.
    const engine::DateTime lateEvening{2026, 12, 22, 23, 58, 0};
    {
        // The inner scope destroys the first scene before the second is built on the same file, as
        // a restart would; just the saved values pass between them.
        RewardsScene scene(prefs.File(), lateEvening);
        Boot(scene);
        Open(scene);
        scene.Click("Gashapon/Card/btnFree");
        Collect(scene);
    }
    // Three minutes later, on the next day, in a new launch: the allowance is whole again, the
    // stored cool-down still has two minutes to run.
    RewardsScene scene(prefs.File(), lateEvening.AddSeconds(180));
    Boot(scene);
    Open(scene);
    scene.Frames(1);
    EXPECT_EQ(LeftText(scene), "免费领取次数：3");
    EXPECT_FALSE(FreeEnabled(scene));
    EXPECT_EQ(ClockText(scene), "02:00");
    // Moves the clock to 00:03:00, exactly the cool-down's end, which already counts as over.
    scene.clock->Advance(120);
    CloseAndOpen(scene);
    EXPECT_TRUE(FreeEnabled(scene));
}

TEST_F(GashaponTest, VideoDrawsAreUnlimitedAndLeaveTheFreeAllowanceAlone)
{
    RewardsScene scene(prefs.File());
    Boot(scene);
    Open(scene);
    ASSERT_TRUE(scene.IsShown("Gashapon/Card/btnVideo"));
    const int interstitials = scene.Shows(SDKManager::Int_GetGashapon);
    const int videos = scene.Pref("AchivementItemCount_Video");
    for (int i = 0; i < 4; ++i) {  // more than the free allowance
        scene.Click("Gashapon/Card/btnVideo");
        // The video has to finish before the draw takes place; Collect then waits for the popup.
        scene.FinishOverlays();
        Collect(scene);
    }
    EXPECT_EQ(scene.Pref(Gashapon::GashaponFreeRewardTime), 0);
    EXPECT_TRUE(FreeEnabled(scene));
    EXPECT_EQ(LeftText(scene), "免费领取次数：3");
    EXPECT_EQ(scene.Shows(SDKManager::Int_GetGashapon), interstitials) << "no interstitial after a paid draw";
    EXPECT_EQ(scene.Pref("AchivementItemCount_Video"), videos + 4) << "each watched video counts";

    // A video that fails draws nothing.
    scene.sdk->SetPlacementResult(SDKManager::Vi_Gashapon, platform::AdResult::Failed);
    scene.Click("Gashapon/Card/btnVideo");
    scene.FinishOverlays();
    scene.Seconds(5);
    EXPECT_FALSE(scene.IsShown("Gashapon/objReward"));
    EXPECT_EQ(scene.Pref("AchivementItemCount_Video"), videos + 4);
}

TEST_F(GashaponTest, ADrawPressedTwiceOrDuringTheMachinesAnimationGrantsOnce)
{
    RewardsScene scene(prefs.File());
    Boot(scene);
    // A table with a single row makes the prize certain, one leaf, so a second grant would show as
    // food + 2.
    menu->gashaponReward = {{BonusType::LeafFood, 1, 100}};
    Open(scene);
    const int food = scene.parts.dataManager->GetFood();
    scene.DoublePress("Gashapon/Card/btnFree");
    scene.Frames(1);
    // The leaf is in the wallet while the machine still turns; the check at the end shows that the
    // popup adds nothing to it.
    EXPECT_EQ(scene.parts.dataManager->GetFood(), food + 1);
    EXPECT_EQ(scene.Pref(Gashapon::GashaponFreeRewardTime), 1);

    // The machine plays its draw animation, the controls locked; presses that still arrive do nothing.
    ASSERT_TRUE(menu->IsDrawing());
    engine::SkeletonGraphic* machine = menu->skeletonGraphic.Get();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->GetAnimationState().GetAnimationName(0), menu->animName);
    EXPECT_EQ(menu->animName, "draw") << "the machine's second animation";
    EXPECT_FALSE(scene.Interactable("Gashapon/Card/btnVideo"));
    const int videos = scene.Shows(SDKManager::Vi_Gashapon);
    // Invoke reaches the listeners although the button is disabled, so this tests the menu's own
    // refusal while a draw is running.
    scene.FindUi("Gashapon/Card/btnVideo")->GetComponent<engine::Button>()->onClick.Invoke();
    scene.Frames(1);
    EXPECT_EQ(scene.Shows(SDKManager::Vi_Gashapon), videos);

    // Five to seven turns of the draw animation, then the popup, and the machine idles again.
    int frames = 2;
    for (; frames < 400 && !scene.IsShown("Gashapon/objReward"); ++frames) scene.Frames(1);
    const float seconds = static_cast<float>(frames) / 30.0f;
    // One frame lasts about 0.033 s, so the margins of 0.1 s and 0.2 s absorb a few frames of
    // rounding around the loop limits.
    EXPECT_GE(seconds, Gashapon::MinLoops * menu->animDurations - 0.1f);
    EXPECT_LE(seconds, Gashapon::MaxLoops * menu->animDurations + 0.2f);
    EXPECT_FALSE(menu->IsDrawing());
    EXPECT_TRUE(scene.Interactable("Gashapon/Card/btnVideo"));
    EXPECT_EQ(machine->GetAnimationState().GetAnimationName(0), "idle");
    EXPECT_EQ(scene.parts.dataManager->GetFood(), food + 1);
}

TEST_F(GashaponTest, ThePopupShowsThePrizesPictureAndAmount)
{
    RewardsScene scene(prefs.File());
    Boot(scene);
    Open(scene);
    const Game& game = *scene.parts.game;
    struct Prize {
        GashaponReward row;
        engine::Vector2 size;  // 0: the picture's own
    };
    // One prize goes to the wallet, one adds a slot and one brings a monster in a new slot; a size
    // of 0 marks the last, whose picture keeps its texture's size.
    for (const Prize& prize : {Prize{{BonusType::ForestSprings, 2, 100}, {400, 271}},
                               Prize{{BonusType::GeneralCapture, 1, 100}, {400, 400}},
                               Prize{{BonusType::RareMonster, 1, 100}, {0, 0}}}) {
        menu->gashaponReward = {prize.row};
        const int slots = scene.parts.captureManager->CaptureCount();
        ASSERT_TRUE(menu->Reward());
        Collect(scene);
        const engine::Image* picture = scene.FindUi("Gashapon/objReward/Card/imgReward")->GetComponent<engine::Image>();
        const engine::Vector2 size = engine::RectTransform::Of(*picture->GetGameObject())->sizeDelta;
        EXPECT_EQ(scene.TextOf("Gashapon/objReward/Card/txtReward"), "X" + std::to_string(prize.row.count));
        if (prize.row.bonusType == BonusType::RareMonster) {
            // The species won is not known in advance, so it is read from the newest slot, the
            // last in the list.
            const Monster* won = scene.Species(scene.parts.captureManager->GetAllCaptures().back()->MonsterId);
            EXPECT_EQ(picture->sprite, won->monsterCustomization.spriteMonster);
            EXPECT_EQ(scene.TextOf("Gashapon/objReward/Card/txtRewardName"), won->monsterCustomization.name);
            EXPECT_EQ(size, engine::Vector2(picture->sprite->texture->GetWidth(), picture->sprite->texture->GetHeight()));
        } else {
            EXPECT_EQ(picture->sprite, game.GetBonusData(prize.row.bonusType).LargeIcon);
            EXPECT_EQ(scene.TextOf("Gashapon/objReward/Card/txtRewardName"), game.GetBonusData(prize.row.bonusType).Name);
            EXPECT_EQ(size, prize.size);
        }
        EXPECT_EQ(scene.parts.captureManager->CaptureCount(), slots + (prize.row.bonusType == BonusType::ForestSprings ? 0 : 1));
    }
}

// Saved dates that do not read, or that lie ahead of the clock (it was moved back): nothing is
// granted twice, the stamp is mended, a line says so.
struct DateRow {
    const char* what;
    const char* day;       // "GashaponDate"
    const char* coolDown;  // "GashaponFreeCountDown"
    int used;
    const char* left;      // the left text shown
    bool freeEnabled;
    const char* storedDay;
    const char* storedCoolDown;
};

// googletest finds this by its argument's type and prints the description of a case instead of the
// struct's bytes.
void PrintTo(const DateRow& row, std::ostream* os) { *os << row.what; }

// WithParamInterface adds the parameter without a second testing::Test base, which TestWithParam
// would bring beside the one in GashaponTest.
class GashaponDateTest : public GashaponTest, public ::testing::WithParamInterface<DateRow> {};

TEST_P(GashaponDateTest, BadStampsGrantNothingTwiceAndAreMended)
{
    const DateRow& row = GetParam();
    RewardsScene scene(prefs.File());
    scene.store->SetString(Gashapon::GashaponDate, row.day);
    scene.store->SetString(Gashapon::GashaponFreeCountDown, row.coolDown);
    scene.store->SetInt(Gashapon::GashaponFreeRewardTime, row.used);
    Boot(scene);
    // Started after Boot, so the message checked below comes from opening the menu or from the
    // frame after it.
    LogCapture log;
    Open(scene);
    scene.Frames(1);
    EXPECT_EQ(LeftText(scene), row.left);
    EXPECT_EQ(FreeEnabled(scene), row.freeEnabled);
    EXPECT_EQ(scene.store->GetString(Gashapon::GashaponDate), row.storedDay);
    EXPECT_EQ(scene.store->GetString(Gashapon::GashaponFreeCountDown), row.storedCoolDown);
    EXPECT_TRUE(log.Has({"Gashapon: the saved"}));
}

// The clock reads 2026/12/22 10:00:00. A bad day is replaced by that moment and the used count
// stays, so 3 - 3 = 0 draws are left. An unreadable end becomes now, which frees the button with 3
// - 1 = 2 left. An end too far ahead is cut to now + 300 s, 10:05:00, so the wait is at most one
// cool-down.
INSTANTIATE_TEST_SUITE_P(
    Stamps, GashaponDateTest,
    ::testing::Values(
        DateRow{"a day that does not parse: no reset today", "yesterday", "2026/12/22 09:00:00", 3, "免费领取次数：0", false,
                "2026/12/22 10:00:00", "2026/12/22 09:00:00"},
        DateRow{"a day ahead of the clock: no reset today", "2027/01/05 08:00:00", "2026/12/22 09:00:00", 3,
                "免费领取次数：0", false, "2026/12/22 10:00:00", "2026/12/22 09:00:00"},
        DateRow{"a cool-down that does not parse: the free draw is there", "2026/12/22 08:00:00", "soon", 1,
                "免费领取次数：2", true, "2026/12/22 08:00:00", "2026/12/22 10:00:00"},
        DateRow{"a cool-down ending beyond one cool-down: one cool-down from now", "2026/12/22 08:00:00",
                "2027/01/01 00:00:00", 1, "免费领取次数：2", false, "2026/12/22 08:00:00", "2026/12/22 10:05:00"}));

}  // namespace
