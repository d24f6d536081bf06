#include <gtest/gtest.h>

#include <string>

#include "RewardsScene.h"
#include "engine/time/Time.h"
#include "game/core/MenuHome.h"
#include "game/rewards/GiftBag.h"
#include "game/rewards/GiftBagButton.h"
#include "game/rewards/GiftBagData.h"

namespace {

// The shipped scene at level 3 (the gift bag's level), today's sign-in claimed (its panel stays
// closed), the clock at `now`.
class GiftBagScene : public RewardsScene {
public:
    GiftBagScene(const std::filesystem::path& prefs, const engine::DateTime& now) : RewardsScene(prefs, now)
    {
        store->SetInt("SignInCurrentDay", 1);
        store->SetString("SignInDate", now.ToString());
    }
    void BootHome()
    {
        Boot(3);
        button = parts.game->menuHome->giftBagButton.Get();
        panel = button ? button->giftBag.Get() : nullptr;
    }
    std::string Row(int i) { return TextOf("GiftBag/Card/Day/Row" + std::to_string(i) + "/txtState"); }

    GiftBagButton* button = nullptr;
    GiftBag* panel = nullptr;
};

// Claiming 12:00 at 12:30 with the video's result: paid and refused again the same day, or nothing.
TEST(GiftBag, ClaimAfterAVideoOnceADay)
{
    struct Case {
        platform::AdResult result;
        bool paid;
    };
    for (const Case& c : {Case{platform::AdResult::Success, true}, Case{platform::AdResult::Failed, false},
                          Case{platform::AdResult::NotReady, false}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        TempPrefs prefs;
        GiftBagScene scene(prefs.File(), {2026, 12, 22, 12, 30, 0});
        scene.BootHome();
        ASSERT_NE(scene.button, nullptr);
        ASSERT_TRUE(scene.IsShown("MenuHome/GiftBagButton"));
        EXPECT_TRUE(scene.button->IsActive);
        EXPECT_TRUE(scene.IsShown("MenuHome/GiftBagButton/objActive"));
        EXPECT_FALSE(scene.IsShown("MenuHome/GiftBagButton/objCountDown"));

        scene.Click("MenuHome/GiftBagButton");
        ASSERT_TRUE(scene.IsShown("GiftBag"));
        // The 12:00 distribution of the shipped gift bag: leaf food 5 and berries 3.
        EXPECT_EQ(scene.TextOf("GiftBag/Card/Rewards/txtRewardCounts0"), "x5");
        EXPECT_EQ(scene.TextOf("GiftBag/Card/Rewards/txtRewardCounts1"), "x3");
        EXPECT_EQ(scene.Row(0), "可领取");
        EXPECT_EQ(scene.Row(1), "未开放");
        EXPECT_EQ(scene.Row(2), "未开放");

        scene.sdk->SetPlacementResult(SDKManager::Vi_NewYearGiftBag, c.result);
        scene.Click("GiftBag/Card/btnReward");
        scene.FinishOverlays();
        EXPECT_EQ(scene.Pref("Food", 1), c.paid ? 6 : 1);
        EXPECT_EQ(scene.Pref("MonsterFruit", 1), c.paid ? 4 : 1);
        if (!c.paid) {
            EXPECT_TRUE(scene.IsShown("GiftBag")) << "still claimable";
            EXPECT_TRUE(scene.button->IsActive);
            continue;
        }
        EXPECT_EQ(scene.Toast(), "已领取奖励");
        EXPECT_FALSE(scene.IsShown("GiftBag")) << "nothing left to claim before 18:00: the panel closes";
        EXPECT_FALSE(scene.button->IsActive);
        EXPECT_TRUE(scene.IsShown("MenuHome/GiftBagButton/objCountDown"));
        EXPECT_NEAR(scene.button->CountDown(), 5.5f * 3600, 2);
        scene.Click("MenuHome/GiftBagButton");
        EXPECT_FALSE(scene.IsShown("GiftBag")) << "refused the same day";
        EXPECT_EQ(scene.Pref("Food", 1), 6);
    }
}

// Two distributions reached: the earlier one first, the next at once after its claim, then the
// panel closes; the day's list follows.
TEST(GiftBag, TwoReachedAreClaimedInTurn)
{
    TempPrefs prefs;
    GiftBagScene scene(prefs.File(), {2026, 12, 22, 19, 0, 0});
    scene.BootHome();
    scene.Click("MenuHome/GiftBagButton");
    ASSERT_TRUE(scene.IsShown("GiftBag"));
    EXPECT_EQ(scene.Row(0), "可领取");
    EXPECT_EQ(scene.Row(1), "可领取");
    scene.Click("GiftBag/Card/btnReward");
    scene.FinishOverlays();
    ASSERT_TRUE(scene.IsShown("GiftBag"));
    EXPECT_EQ(scene.Row(0), "已领取");
    // The 18:00 distribution: forest springs 3 and leaf food 5.
    EXPECT_EQ(scene.TextOf("GiftBag/Card/Rewards/txtRewardCounts0"), "x3");
    scene.Click("GiftBag/Card/btnReward");
    scene.FinishOverlays();
    EXPECT_FALSE(scene.IsShown("GiftBag"));
    EXPECT_EQ(scene.Pref("Food", 1), 11);
    EXPECT_EQ(scene.Pref("Spring", 1), 4);
    // 21:00 is still to come today.
    EXPECT_NEAR(scene.button->CountDown(), 2 * 3600, 2);
}

// The countdown runs on unscaled time and, at its end, the distribution it counted to is there.
TEST(GiftBag, TheCountdownEndsOnTheNextDistribution)
{
    TempPrefs prefs;
    GiftBagScene scene(prefs.File(), {2026, 12, 22, 11, 59, 50});
    scene.BootHome();
    // The clock stood still while the splash ran: the countdown starts again from the clock.
    scene.button->CheckState();
    ASSERT_TRUE(scene.IsShown("MenuHome/GiftBagButton/objCountDown"));
    // The countdown leaves the button's caption readable.
    scene.Ui().UpdateLayout();
    const auto rectOf = [&](const char* path) { return engine::RectTransform::Of(*scene.Ui().Find(path))->GetScreenRect(); };
    EXPECT_FALSE(rectOf("MenuHome/GiftBagButton/objCountDown").Overlaps(rectOf("MenuHome/GiftBagButton/tCaption")));
    const float left = scene.button->CountDown();
    EXPECT_FLOAT_EQ(left, 10);
    EXPECT_FALSE(scene.button->IsActive);
    scene.engine.GetTime().SetTimeScale(0);  // a paused game does not stop it
    // The clock reads whole seconds: the end may come just before its second, and one more second
    // of countdown follows.
    scene.Run(left + 1.5f);
    scene.engine.GetTime().SetTimeScale(1);
    EXPECT_TRUE(scene.button->IsActive);
    EXPECT_FALSE(scene.IsShown("MenuHome/GiftBagButton/objCountDown"));
}

// The panel pops up by itself after the first delay of the run, then after each closing the
// interval later, only with its video ready.
TEST(GiftBag, PopsUpAfterItsDelays)
{
    TempPrefs prefs;
    GiftBagScene scene(prefs.File(), {2026, 12, 22, 12, 30, 0});
    GiftBagContent bag;
    bag.data.rewardDate = {2026, 12, 1, 2027, 1, 10};
    DistributionData noon;
    noon.hours = 12;
    noon.rewardDatas = {{BonusType::LeafFood, 5}};
    bag.data.distributionDatas = {noon};
    bag.InitAutoPopupTime = 8;
    bag.IntervalAutoPopupTime = 5;
    scene.giftBag = bag;
    scene.BootHome();  // the splash takes about 4 s of the first delay
    ASSERT_TRUE(scene.button->IsActive);
    const auto waitFor = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30) && !scene.IsShown("GiftBag"); ++i) scene.Frames(1);
    };
    waitFor(2);
    EXPECT_FALSE(scene.IsShown("GiftBag")) << "not before the first delay";
    waitFor(3);
    ASSERT_TRUE(scene.IsShown("GiftBag")) << "after the first delay";
    EXPECT_NEAR(scene.button->initUpdateTime, 8, 0.1f);

    scene.Click("GiftBag/Card/btnClose");
    waitFor(4.5f);
    EXPECT_FALSE(scene.IsShown("GiftBag")) << "the interval counts from the closing";
    waitFor(1);
    ASSERT_TRUE(scene.IsShown("GiftBag")) << "one interval after the closing";

    scene.Click("GiftBag/Card/btnClose");
    scene.sdk->SetPlacementReady(SDKManager::Vi_NewYearGiftBag, false);
    waitFor(7);
    EXPECT_FALSE(scene.IsShown("GiftBag")) << "no video to claim with";
    scene.sdk->SetPlacementReady(SDKManager::Vi_NewYearGiftBag, true);
    waitFor(0.2f);
    EXPECT_TRUE(scene.IsShown("GiftBag")) << "the due popup opens once the video is ready";
}

}  // namespace
