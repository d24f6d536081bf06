/*
 * Tests what achievements pay and how their panel behaves. The amounts are checked as a plain
 * table; the other tests boot a whole scene on a temporary preference file, click rows or report
 * events, and compare row states, texts, wallet and saved counters. Two saved numbers per type
 * drive a row: AchivementItemCount_ holds the progress and AchivementItemRewardCount_ the claims
 * made, the tier on offer being claims plus one. Starting values are stored before Boot, so that
 * the panel begins from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardsScene.h"
#include "engine/ui/Image.h"
#include "game/capture/BtCaptureCube.h"
#include "game/capture/BtUnlockSlot.h"
#include "game/rewards/AchiItem.h"
#include "game/rewards/MonsterAchiItem.h"

namespace {

// --- what a claim pays, per type and tier ---

struct AmountRow {
    const char* type;
    // Base amount from the achievement's data. The FullLevel cases pass both 0 and 99 here because
    // that type's amount does not depend on it.
    int rewardCount;
    int tier;
    int amount;
};

class AchievementAmountTest : public ::testing::TestWithParam<AmountRow> {};

TEST_P(AchievementAmountTest, ATiersAmountFollowsItsType)
{
    const AmountRow& row = GetParam();
    AchievementData data;
    data.type = row.type;
    data.rewardCount = row.rewardCount;
    EXPECT_EQ(data.RewardCount(row.tier), row.amount) << row.type << " tier " << row.tier;
}

// Monster and Video pay the plain base even at tiers 9 and 7. AllMonster adds twice the tier: 5 +
// 2 x 1 = 7, then 5 + 2 x 2 = 9. AdvancedCapture adds the tier itself: 1 + 3 = 4. FullLevel grows
// slowly, from 4 at tier 1 to 19 at tier 100.
INSTANTIATE_TEST_SUITE_P(Types, AchievementAmountTest,
                         ::testing::Values(AmountRow{"Monster", 3, 9, 3}, AmountRow{"Video", 2, 7, 2},
                                           AmountRow{"AllMonster", 5, 1, 7}, AmountRow{"AllMonster", 5, 2, 9},
                                           AmountRow{"AdvancedCapture", 1, 3, 4}, AmountRow{"FullLevel", 0, 1, 4},
                                           AmountRow{"FullLevel", 99, 10, 5}, AmountRow{"FullLevel", 0, 50, 10},
                                           AmountRow{"FullLevel", 0, 100, 19}));

// --- the panel on the shipped scene ---

class AchievementsTest : public ::testing::Test {
protected:
    // Stores today's sign-in as done before the scene boots and reads it. The helper returns void
    // because the ASSERT macros need that; a failed one leaves the helper, not the calling test.
    void Boot(RewardsScene& scene)
    {
        scene.store->SetInt("SignInCurrentDay", 1);
        scene.store->SetString("SignInDate", scene.clock->Now().ToString());
        scene.Boot(2);
        controller = scene.parts.achievements;
        ASSERT_NE(controller, nullptr);
    }
    void Open(RewardsScene& scene)
    {
        scene.Click("MenuHome/bAchivement");
        ASSERT_TRUE(scene.IsShown("AchivementPanel"));
    }
    std::string Row(const char* type) { return std::string("AchivementPanel/AchiItem_") + type; }
    AchivementState State(const char* type) { return controller->FindItem(type)->State(); }
    // The rows' types in the panel's order.
    std::vector<std::string> Order(RewardsScene& scene)
    {
        std::vector<std::string> types;
        for (const auto& child : scene.FindUi("AchivementPanel/Card/tItems")->GetChildren())
            types.push_back(child->GetComponent<BaseAchiItem>()->AchiType());
        return types;
    }

    // googletest creates a new fixture for each test. As a member, the preference file outlives
    // the scene a test builds on it.
    TempPrefs prefs;
    AchivementController* controller = nullptr;
};

// A counter far ahead of its tier: claimable for tier 1, then for tier 2, then in progress for
// tier 3, each claim paying its tier's amount with the bridge's toast and an interstitial.
TEST_F(AchievementsTest, ACounterFarAheadIsClaimedTierByTier)
{
    RewardsScene scene(prefs.File());
    scene.store->SetInt("AchivementItemCount_AllMonster", 12);  // condition 5: tiers at 5, 10, 15
    Boot(scene);
    EXPECT_EQ(State("AllMonster"), AchivementState::Complete);
    EXPECT_TRUE(scene.IsShown("MenuHome/bAchivement/achivementRedDot"));
    Open(scene);
    EXPECT_EQ(Order(scene).front(), "AllMonster") << "claimable rows first";
    EXPECT_EQ(scene.TextOf(Row("AllMonster") + "/_txtDes"), "累计获得5只精灵");
    EXPECT_EQ(scene.TextOf(Row("AllMonster") + "/_txtProgress"), "12/5");
    EXPECT_EQ(scene.TextOf(Row("AllMonster") + "/_txtRewardCount"), "X5");

    DataManager& data = *scene.parts.dataManager;
    // Balances are compared as differences from here, so the test does not depend on what a new
    // game starts with.
    const int food = data.GetFood();
    const int interstitials = scene.Shows(SDKManager::Int_Achivement);
    scene.Click(Row("AllMonster") + "/_btn");
    EXPECT_EQ(data.GetFood(), food + 5) << "3 + 2 x 1 leaves";
    EXPECT_EQ(scene.Toast(), GameBridge::TipIssued);
    EXPECT_EQ(scene.Shows(SDKManager::Int_Achivement), interstitials + 1);
    scene.FinishOverlays();
    EXPECT_EQ(State("AllMonster"), AchivementState::Complete) << "tier 2 is reached already";
    // A claim leaves the counter at 12 and moves the threshold one condition further, from 5 to
    // 10. Tier 2 then offers 3 + 2 x 2 = 7.
    EXPECT_EQ(scene.TextOf(Row("AllMonster") + "/_txtProgress"), "12/10");
    EXPECT_EQ(scene.TextOf(Row("AllMonster") + "/_txtRewardCount"), "X7");

    scene.Click(Row("AllMonster") + "/_btn");
    scene.FinishOverlays();
    EXPECT_EQ(data.GetFood(), food + 5 + 7);
    EXPECT_EQ(State("AllMonster"), AchivementState::InProgress);
    EXPECT_EQ(scene.TextOf(Row("AllMonster") + "/_txtProgress"), "12/15");
    EXPECT_EQ(scene.TextOf(Row("AllMonster") + "/_txtDes"), "累计获得15只精灵");
    // After the second claim tier 3 needs 15, so the bar stands at 12 / 15 = 0.8 and both claim
    // buttons are off.
    EXPECT_FLOAT_EQ(scene.FindUi(Row("AllMonster") + "/_imgProgress")->GetComponent<engine::Image>()->fillAmount, 12.0f / 15);
    EXPECT_FALSE(scene.Interactable(Row("AllMonster") + "/_btn"));
    EXPECT_FALSE(scene.Interactable(Row("AllMonster") + "/_btnMultiple"));
    EXPECT_EQ(scene.Pref("AchivementItemRewardCount_AllMonster"), 2);
    EXPECT_FALSE(scene.IsShown("MenuHome/bAchivement/achivementRedDot")) << "nothing left to claim";

    // A press that still reaches the disabled button pays nothing.
    scene.FindUi(Row("AllMonster") + "/_btn")->GetComponent<engine::Button>()->onClick.Invoke();
    // Invoke calls the listeners directly, past the button's own disabled state, so the refusal
    // has to come from the claim itself; the total stays at 5 + 7 = 12.
    EXPECT_EQ(data.GetFood(), food + 12);
}

TEST_F(AchievementsTest, AClaimWithAVideoPaysThreefoldAndAFailedVideoNothing)
{
    RewardsScene scene(prefs.File());
    scene.store->SetInt("AchivementItemCount_AllMonster", 10);
    scene.store->SetInt("AchivementItemRewardCount_AllMonster", 1);  // tier 2
    Boot(scene);
    Open(scene);
    DataManager& data = *scene.parts.dataManager;
    const int food = data.GetFood();
    const int interstitials = scene.Shows(SDKManager::Int_Achivement);

    // The failure comes first, so the successful claim below also shows that the tier was not used
    // up by it.
    scene.sdk->SetPlacementResult(SDKManager::Vi_Achivement, platform::AdResult::Failed);
    scene.Click(Row("AllMonster") + "/_btnMultiple");
    scene.FinishOverlays();
    EXPECT_EQ(data.GetFood(), food);
    EXPECT_EQ(scene.Pref("AchivementItemRewardCount_AllMonster"), 1);
    EXPECT_EQ(scene.Pref("AchivementItemCount_Video"), 0) << "a failed video is not watched";

    scene.sdk->SetPlacementResult(SDKManager::Vi_Achivement, platform::AdResult::Success);
    scene.Click(Row("AllMonster") + "/_btnMultiple");
    scene.FinishOverlays();
    // Tier 2 pays 3 + 2 x 2 = 7 leaves, tripled to 21.
    EXPECT_EQ(data.GetFood(), food + (3 + 4) * 3);
    EXPECT_EQ(scene.Shows(SDKManager::Int_Achivement), interstitials) << "no interstitial after a video";
    EXPECT_EQ(scene.Pref("AchivementItemCount_Video"), 1) << "the video counts for its own achievement";
}

TEST_F(AchievementsTest, ARowIsOverOnceItsTierReachesMax)
{
    RewardsScene scene(prefs.File());
    scene.store->SetInt("AchivementItemCount_FullLevel", 80);
    scene.store->SetInt("AchivementItemRewardCount_FullLevel", 39);  // max 40: claimed 39 times
    Boot(scene);
    // With 39 claims the tier on offer is 40, equal to max, and it closes the row instead of being
    // paid: a row pays at most max - 1 times.
    EXPECT_EQ(State("FullLevel"), AchivementState::Over);
    Open(scene);
    EXPECT_TRUE(scene.IsShown(Row("FullLevel") + "/_objFinish"));
    EXPECT_FALSE(scene.Interactable(Row("FullLevel") + "/_btn"));
    EXPECT_EQ(Order(scene).back(), "FullLevel") << "over rows last";

    // max 1: over from the start, never claimable.
    AchievementData once = controller->FindItem("Video")->Data();
    // The copy gets its own type, and with it its own saved keys, so the Video row's progress
    // stays out of this.
    once.type = "Once";
    once.max = 1;
    auto* item = scene.FindUi("AchivementPanel/Card")->CreateChild("Once")->AddComponent<BaseAchiItem>();
    int paid = 0;
    item->RewardInvoke.AddListener([&](BaseAchiItem*, int, int) { ++paid; });
    item->Init(once);
    EXPECT_EQ(item->State(), AchivementState::Over);
    // Progress alone cannot reopen the row: max 1 equals the first tier, so ten reports and a
    // direct Reward call leave it over and unpaid.
    for (int i = 0; i < 10; ++i) item->Finish();
    item->Reward();
    EXPECT_EQ(item->State(), AchivementState::Over);
    EXPECT_EQ(paid, 0);
}

// The "Monster" row pays once per species, first obtained first offered, and is over once every
// species of the catalogue was obtained.
TEST_F(AchievementsTest, EachSpeciesPaysItsFirstTimeRewardOnce)
{
    RewardsScene scene(prefs.File());
    Boot(scene);
    const Monster& first = *scene.Species(3);
    const Monster& second = *scene.Species(12);
    EXPECT_EQ(State("Monster"), AchivementState::InProgress);
    // Species are told apart by name. The order of these reports matters: species 3 comes first
    // and is therefore the first one offered.
    controller->FinishFirstMonster(first.monsterCustomization.name);
    controller->FinishFirstMonster(second.monsterCustomization.name);
    controller->FinishFirstMonster(first.monsterCustomization.name);
    EXPECT_EQ(scene.Pref("AchivementItemCount_Monster"), 2) << "the same species counts once";
    EXPECT_EQ(State("Monster"), AchivementState::Complete);
    EXPECT_TRUE(scene.IsShown("MenuHome/bAchivement/achivementRedDot")) << "reported while the panel is closed";

    Open(scene);
    EXPECT_EQ(scene.TextOf(Row("Monster") + "/_txtDes"), "首次获取" + first.monsterCustomization.name);
    EXPECT_EQ(scene.FindUi(Row("Monster") + "/iBadge/_icon")->GetComponent<engine::Image>()->sprite,
              first.monsterCustomization.spriteMonster);
    EXPECT_FALSE(scene.IsShown(Row("Monster") + "/objProgress"));
    DataManager& data = *scene.parts.dataManager;
    const int berries = data.GetMonsterFruit();
    scene.Click(Row("Monster") + "/_btn");
    scene.FinishOverlays();
    EXPECT_EQ(data.GetMonsterFruit(), berries + 3);
    // The saved map keeps a flag per species name; it is true here because that species' reward
    // has been claimed.
    EXPECT_TRUE(*data.GetDifMonsters().Find(first.monsterCustomization.name));
    EXPECT_EQ(scene.TextOf(Row("Monster") + "/_txtDes"), "首次获取" + second.monsterCustomization.name);
    scene.Click(Row("Monster") + "/_btn");
    scene.FinishOverlays();
    // Both obtained species are paid, yet the row is not over: others of the catalogue are still
    // to be obtained.
    EXPECT_EQ(State("Monster"), AchivementState::InProgress);
    EXPECT_EQ(data.GetMonsterFruit(), berries + 6);

    // Every species of the catalogue obtained: the row is over at once (the rule offers no species
    // then, claimed or not).
    for (const auto& monster : scene.parts.resourcesManager->GetAllMonster())
        controller->FinishFirstMonster(monster->monsterCustomization.name);
    EXPECT_EQ(State("Monster"), AchivementState::Over);
    // The loop also reports species 3 and 12 again; as a repeat adds nothing, the counter ends at
    // the catalogue's size.
    EXPECT_EQ(scene.Pref("AchivementItemCount_Monster"), scene.parts.resourcesManager->GetNbLoadedMonsters());
}

// Every feature that reports reaches its counter in the shipped game: a monster changed by
// evolution, an advanced slot of the test packages' unlock button, a watched video, a monster
// raised to its top level.
TEST_F(AchievementsTest, EveryFeatureThatReportsReachesItsCounter)
{
    RewardsScene scene(prefs.File());
    // A final form at level 9 of 10, and a first form that evolves into species 1.
    scene.store->SetString("CAPTURES1", R"([{"Id":1,"Life":3,"MonsterId":2,"MonsterLife":3,"MonsterTalent":50,"Sort":1,"Type":0,)"
                                        R"("Level":9,"Hunger":8,"Ultimate":false,"UltimateRequiredTimes":0,"CustomName":null,"WorkingType":0},)"
                                        R"({"Id":2,"Life":3,"MonsterId":0,"MonsterLife":3,"MonsterTalent":50,"Sort":2,"Type":0,)"
                                        R"("Level":3,"Hunger":8,"Ultimate":false,"UltimateRequiredTimes":0,"CustomName":null,"WorkingType":0}])");
    // Slot 2 is used for the evolution and slot 1 for the level-up at the end; both have to be in
    // the store before the scene loads its slots.
    Boot(scene);
    auto count = [&](const char* type) { return scene.Pref(std::string("AchivementItemCount_") + type); };

    // Evolution: the slot takes the next form, a new species.
    scene.parts.menuAllCaptures->ChangeMonster(2, const_cast<Monster*>(scene.Species(1)));
    // One change reports twice: once to the general counter and once as a species not obtained
    // before.
    EXPECT_EQ(count("AllMonster"), 1);
    EXPECT_EQ(count("Monster"), 1);
    EXPECT_TRUE(scene.parts.dataManager->GetDifMonsters().Contains(scene.Species(1)->monsterCustomization.name));

    // The unlock button of the test packages adds an advanced slot.
    scene.sdk->SetConfigValue("PackageMode", "3");  // a test package
    engine::GameObject* object = scene.engine.GetScene().CreateGameObject("BtUnlockSlotTest");
    // Kept inactive while it is assembled, so that isTest, the image and the button are in place
    // when the object is switched on.
    object->SetActive(false);
    object->AddComponent<engine::RectTransform>();
    object->AddComponent<engine::Image>();
    auto* unlock = object->AddComponent<engine::Button>();
    object->AddComponent<BtUnlockSlot>()->isTest = true;
    object->SetActive(true);
    unlock->onClick.Invoke();
    scene.FinishOverlays();
    EXPECT_EQ(count("AdvancedCapture"), 1);
    const int videos = count("Video");
    EXPECT_GE(videos, 1) << "its video was watched";

    // A rewarded video played to the end, and one closed early.
    SDKManager::ShowVideo(SDKManager::Vi_GetFood, {});
    scene.FinishOverlays();
    scene.sdk->SetPlacementResult(SDKManager::Vi_GetFood, platform::AdResult::NotReady);
    SDKManager::ShowVideo(SDKManager::Vi_GetFood, {});
    scene.FinishOverlays();
    // Two videos were requested since the baseline but one ended in NotReady, so the count rises
    // by one.
    EXPECT_EQ(count("Video"), videos + 1);

    // The level-up to the final form's top level.
    BtCaptureCube* button = scene.parts.menuAllCaptures->GetBtCaptureCube(1);
    ASSERT_NE(button, nullptr);
    button->Upgrade();
    scene.FinishOverlays();
    scene.Seconds(8.0f);  // the level-up's stage sequence plays to its end
    // Slot 1 was saved at level 9, so one upgrade reaches 10, the top level that the FullLevel
    // counter waits for.
    EXPECT_EQ(scene.parts.captureManager->GetLevel(1), 10);
    EXPECT_EQ(count("FullLevel"), 1);
}

}  // namespace
