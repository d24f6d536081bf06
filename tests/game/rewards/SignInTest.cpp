#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardsScene.h"
#include "game/rewards/SignInItem.h"

namespace {

class SignInTest : public ::testing::Test {
protected:
    SignInController& SignIn(RewardsScene& scene) { return *scene.parts.signIn; }
    // The panel as the player opens it from the home menu.
    void Open(RewardsScene& scene)
    {
        if (!scene.IsShown("SignInPanel")) scene.Click("MenuHome/bSignIn");
        ASSERT_TRUE(scene.IsShown("SignInPanel"));
    }
    void Close(RewardsScene& scene)
    {
        scene.Click("SignInPanel/Card/_btnClose");
        scene.Frames(1);
    }
    // Each day item as "claimed", "current" or "future" (current and claimed: "current claimed").
    std::vector<std::string> Days(RewardsScene& scene)
    {
        std::vector<std::string> days;
        for (const auto& item : SignIn(scene)._listSignInItems) {
            const bool current = item->_objSelect->IsActiveSelf(), claimed = item->_objSign->IsActiveSelf();
            days.push_back(current ? (claimed ? "current claimed" : "current") : claimed ? "claimed" : "future");
        }
        return days;
    }
    static std::vector<std::string> Row(int current, bool claimed, int count = 7)
    {
        std::vector<std::string> days;
        for (int day = 1; day <= count; ++day)
            days.push_back(day < current ? "claimed" : day > current ? "future" : claimed ? "current claimed" : "current");
        return days;
    }

    TempPrefs prefs;
};

TEST_F(SignInTest, OneClaimACalendarDayAndTheDayAdvancesOnceHoweverManyAreSkipped)
{
    RewardsScene scene(prefs.File());
    scene.Boot(2);
    ASSERT_TRUE(scene.IsShown("SignInPanel")) << "it opens by itself on a day not yet claimed";
    EXPECT_EQ(Days(scene), Row(1, false));
    EXPECT_EQ(SignIn(scene)._listSignInItems.size(), 7u) << "one item per row of the table";
    EXPECT_EQ(scene.TextOf("SignInPanel/Card/tItems/SignInItem1/tDay"), "第1天");

    // Day 1: leaves 3 and berries 2, then the interstitial.
    DataManager& data = *scene.parts.dataManager;
    const int food = data.GetFood(), berries = data.GetMonsterFruit();
    const int interstitials = scene.Shows(SDKManager::Int_SignIn);
    scene.Click("SignInPanel/Card/_btnClick");
    EXPECT_EQ(data.GetFood(), food + 3);
    EXPECT_EQ(data.GetMonsterFruit(), berries + 2);
    EXPECT_EQ(scene.Toast(), SignInItem::TipSigned);
    EXPECT_EQ(Days(scene), Row(1, true));
    EXPECT_EQ(scene.Shows(SDKManager::Int_SignIn), interstitials + 1);
    EXPECT_EQ(scene.Pref(SignInController::CurrentDayKey), 1);
    EXPECT_EQ(scene.store->GetString(SignInController::DateKey), "2026/12/22 10:00:00");
    scene.FinishOverlays();
    EXPECT_TRUE(scene.IsShown("SignInPanel")) << "the panel stays open";

    // Again the same day: refused, plainly or doubled.
    scene.Click("SignInPanel/Card/_btnClick");
    EXPECT_EQ(scene.Toast(), SignInController::TipClaimed);
    scene.Click("SignInPanel/Card/_btnMultiClick");
    EXPECT_FALSE(scene.sdk->IsOverlayOpen()) << "no video for a claimed day";
    EXPECT_EQ(data.GetFood(), food + 3);

    // Later the same calendar day: still day 1.
    scene.clock->Set({2026, 12, 22, 23, 59, 0});
    Close(scene);
    Open(scene);
    EXPECT_EQ(Days(scene), Row(1, true));

    // Three days skipped: the next opening moves on by one day, not four.
    scene.clock->Set({2026, 12, 26, 9, 0, 0});
    Close(scene);
    Open(scene);
    EXPECT_EQ(Days(scene), Row(2, false));
    EXPECT_EQ(scene.Pref(SignInController::IndexKey), 2);
    EXPECT_EQ(scene.Pref(SignInController::CurrentDayKey), 0);
    Close(scene);
    Open(scene);
    EXPECT_EQ(Days(scene), Row(2, false)) << "and only once";
}

TEST_F(SignInTest, ClaimedAt2359TheDayAdvancesAt0001AndAClockSetBackAdvancesNothing)
{
    {
        RewardsScene scene(prefs.File(), {2026, 12, 22, 23, 59, 0});
        scene.Boot(2);
        scene.Click("SignInPanel/Card/_btnClick");
        scene.FinishOverlays();
    }
    {
        // A restart two minutes later, on the next calendar day.
        RewardsScene scene(prefs.File(), {2026, 12, 23, 0, 1, 0});
        scene.Boot(2);
        ASSERT_TRUE(scene.IsShown("SignInPanel"));
        EXPECT_EQ(Days(scene), Row(2, false));
        scene.Click("SignInPanel/Card/_btnClick");
        scene.FinishOverlays();
    }
    // The clock set back a day: the claimed day 2 stays claimed and the panel does not come.
    LogCapture log;
    RewardsScene scene(prefs.File(), {2026, 12, 22, 12, 0, 0});
    scene.Boot(2);
    EXPECT_FALSE(scene.IsShown("SignInPanel"));
    Open(scene);
    EXPECT_EQ(Days(scene), Row(2, true));
    EXPECT_TRUE(log.Has({"lies ahead of the clock"}));
    EXPECT_EQ(scene.store->GetString(SignInController::DateKey), "2026/12/22 12:00:00") << "mended to now";
    // ... and the day after the mended date advances as usual.
    scene.clock->Set({2026, 12, 23, 8, 0, 0});
    Close(scene);
    Open(scene);
    EXPECT_EQ(Days(scene), Row(3, false));
}

TEST_F(SignInTest, ADateThatDoesNotParseIsReadAsNow)
{
    RewardsScene scene(prefs.File());
    scene.store->SetInt(SignInController::IndexKey, 3);
    scene.store->SetInt(SignInController::CurrentDayKey, 1);
    scene.store->SetString(SignInController::DateKey, "last tuesday");
    LogCapture log;
    scene.Boot(2);
    EXPECT_FALSE(scene.IsShown("SignInPanel")) << "day 3 counts as claimed today";
    EXPECT_TRUE(log.Has({"'last tuesday' does not parse"}));
    EXPECT_EQ(scene.store->GetString(SignInController::DateKey), "2026/12/22 10:00:00");
    scene.clock->Set({2026, 12, 23, 10, 0, 0});
    Open(scene);
    EXPECT_EQ(Days(scene), Row(4, false)) << "tomorrow moves on";
}

TEST_F(SignInTest, TheDoubledClaimAfterAVideoGivesEveryRewardTwiceWithoutAnInterstitial)
{
    RewardsScene scene(prefs.File());
    scene.store->SetInt(SignInController::IndexKey, 6);  // day 6: an advanced slot and leaves 5
    scene.Boot(2);
    ASSERT_TRUE(scene.IsShown("SignInPanel/Card/_btnMultiClick")) << "its video is ready";
    DataManager& data = *scene.parts.dataManager;
    const int food = data.GetFood(), slots = scene.parts.captureManager->CaptureCount();
    const int advanced = scene.Pref("AchivementItemCount_AdvancedCapture");
    const int interstitials = scene.Shows(SDKManager::Int_SignIn);

    // A video cut short gives nothing.
    scene.sdk->SetPlacementResult(SDKManager::Vi_SignIn, platform::AdResult::NotReady);
    scene.Click("SignInPanel/Card/_btnMultiClick");
    scene.FinishOverlays();
    EXPECT_EQ(data.GetFood(), food);
    EXPECT_EQ(scene.Pref(SignInController::CurrentDayKey), 0);

    scene.sdk->SetPlacementResult(SDKManager::Vi_SignIn, platform::AdResult::Success);
    scene.Click("SignInPanel/Card/_btnMultiClick");
    scene.FinishOverlays();
    EXPECT_EQ(data.GetFood(), food + 10);
    const auto captures = scene.parts.captureManager->GetAllCaptures();
    ASSERT_EQ(static_cast<int>(captures.size()), slots + 2) << "the slot count doubled too";
    for (std::size_t i = static_cast<std::size_t>(slots); i < captures.size(); ++i) {
        EXPECT_EQ(captures[i]->Type, 1);
        EXPECT_FALSE(captures[i]->HasMonster());
    }
    EXPECT_EQ(scene.Pref("AchivementItemCount_AdvancedCapture"), advanced + 2) << "each advanced slot reported";
    EXPECT_EQ(scene.Shows(SDKManager::Int_SignIn), interstitials);
    EXPECT_EQ(Days(scene), Row(6, true));
}

// The table's monsters: day 2 the dragon with talent 80, day 7 the legendary with talent 100 in an
// upgraded slot; each marked caught in the codex and reported to the achievements.
TEST_F(SignInTest, TheGiftMonstersComeWithTheirTalentAndSlot)
{
    struct Gift {
        int day, monsterId, talent, type, life;
    };
    for (const Gift& gift : {Gift{2, 40, 80, 0, 3}, Gift{7, 68, 100, 1, 5}}) {
        TempPrefs own;
        RewardsScene scene(own.File());
        scene.store->SetInt(SignInController::IndexKey, gift.day);
        scene.Boot(2);
        const int allMonster = scene.Pref("AchivementItemCount_AllMonster");
        scene.Click("SignInPanel/Card/_btnClick");
        const std::shared_ptr<Capture> slot = scene.parts.captureManager->GetAllCaptures().back();
        EXPECT_EQ(slot->MonsterId, gift.monsterId);
        EXPECT_EQ(slot->MonsterTalent, gift.talent) << gift.monsterId;
        EXPECT_EQ(slot->Type, gift.type) << gift.monsterId;
        EXPECT_EQ(slot->Life, gift.life) << gift.monsterId;
        const std::string& name = scene.Species(gift.monsterId)->monsterCustomization.name;
        EXPECT_TRUE(*scene.parts.dataManager->GetDrawingMonster().Find(name)) << name << " caught in the codex";
        EXPECT_TRUE(scene.parts.dataManager->GetDifMonsters().Contains(name));
        EXPECT_EQ(scene.Pref("AchivementItemCount_AllMonster"), allMonster + 1);
        EXPECT_NE(scene.FindUi("MenuAllCaptures/BtCaptureCube" + std::to_string(slot->Id)), nullptr);
    }
}

// Not repeatable: day 7 claimed finishes the sign-in at once; the home button goes, and after the
// next day change the panel does not open any more.
TEST_F(SignInTest, TheLastDayOfTheTableFinishesItForGood)
{
    RewardsScene scene(prefs.File());
    scene.store->SetInt(SignInController::IndexKey, 7);
    scene.Boot(2);
    ASSERT_FALSE(SignIn(scene).canRepeat);
    EXPECT_FALSE(SignIn(scene).IsFinish());
    scene.Click("SignInPanel/Card/_btnClick");
    EXPECT_TRUE(SignIn(scene).IsFinish());
    EXPECT_FALSE(scene.IsShown("MenuHome/bSignIn"));
    scene.FinishOverlays();
    Close(scene);

    scene.clock->Set({2026, 12, 23, 10, 0, 0});
    SignIn(scene).Show();
    scene.Frames(1);
    EXPECT_EQ(scene.Pref(SignInController::IndexKey), 8);
    EXPECT_FALSE(scene.IsShown("SignInPanel"));
    EXPECT_EQ(Days(scene), std::vector<std::string>(7, "claimed"));
    scene.parts.game->SetState(GameStates::Playing);
    scene.parts.game->SetState(GameStates::Home);
    scene.Frames(2);
    EXPECT_FALSE(scene.IsShown("MenuHome/bSignIn"));
}

// A repeatable table wraps: the eighth day is day 1 again, with the rest of the week ahead.
TEST_F(SignInTest, ARepeatableTableWraps)
{
    RewardsScene scene(prefs.File());
    scene.store->SetInt(SignInController::IndexKey, 8);
    scene.Boot(1);  // level 1: the panel does not open by itself
    SignInController& signIn = SignIn(scene);
    signIn.canRepeat = true;
    signIn.SetCurSignItem();
    EXPECT_EQ(signIn._curSignInDays(), 1);
    EXPECT_EQ(Days(scene), Row(1, false));
    EXPECT_FALSE(signIn.IsFinish());
    signIn._curSignInIndex = 14;
    signIn.SetCurSignItem();
    EXPECT_EQ(Days(scene), Row(7, false));
}

}  // namespace
