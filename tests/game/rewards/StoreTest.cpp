#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "RewardsScene.h"
#include "game/core/MenuHome.h"
#include "game/monsters/BSafari.h"
#include "game/rewards/BtStoreRewards.h"

namespace {

// The shipped scene at level 2 with today's sign-in claimed, the store open.
class StoreScene : public RewardsScene {
public:
    explicit StoreScene(const std::filesystem::path& prefs) : RewardsScene(prefs)
    {
        store->SetInt("SignInCurrentDay", 1);
        store->SetString("SignInDate", Start.ToString());
    }
    void OpenStore()
    {
        Boot(2);
        Click("MenuHome/bShop");
        ASSERT_TRUE(IsShown("MenuShop"));
    }
    std::string Item(int i) { return "MenuShop/Card/Grid/Item" + std::to_string(i); }
    std::string Price(int i) { return TextOf(Item(i) + "/iPrice/tPrice"); }
    void Buy(int i)
    {
        Click(Item(i));
        FinishOverlays();
    }
    // The safari buttons of the home screen that open for free.
    std::vector<BSafari::RewardType> FreeSafaris()
    {
        std::vector<BSafari::RewardType> free;
        for (const engine::Ref<BSafari>& safari : parts.game->menuHome->bSafaris)
            if (safari && safari->HasUnlockedSafari()) free.push_back(safari->unlockedBy);
        return free;
    }
};

using R = BtStoreRewards::RewardType;

struct UnlockCase {
    const char* name;
    int item;               // its place in the grid
    const char* key;        // its counter, "ShopItem_" + key
    int videoTimes;
    std::vector<R> free;    // the safaris free once it is unlocked
};

void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.name; }

class StoreUnlockTest : public ::testing::TestWithParam<UnlockCase> {};

// The last two videos of a permanent unlock, one before a restart and one after: the count survives,
// the last video unlocks the item for good, and the safari buttons read the same key the store wrote.
TEST_P(StoreUnlockTest, CountsAcrossARestartAndOpensItsSafaris)
{
    const UnlockCase& c = GetParam();
    const std::string counter = std::string("ShopItem_") + c.key;
    TempPrefs prefs;
    {
        StoreScene scene(prefs.File());
        scene.store->SetInt(counter, c.videoTimes - 2);
        scene.OpenStore();
        EXPECT_EQ(scene.Price(c.item), "解锁" + std::to_string(c.videoTimes - 2) + "/" + std::to_string(c.videoTimes));
        scene.sdk->SetPlacementResult(SDKManager::Vi_Shop, platform::AdResult::Failed);
        scene.Buy(c.item);
        EXPECT_EQ(scene.Pref(counter), c.videoTimes - 2) << "a failed video counts nothing";
        scene.sdk->SetPlacementResult(SDKManager::Vi_Shop, platform::AdResult::Success);
        scene.Buy(c.item);
        EXPECT_EQ(scene.Price(c.item), "解锁" + std::to_string(c.videoTimes - 1) + "/" + std::to_string(c.videoTimes));
        EXPECT_FALSE(scene.IsShown(scene.Item(c.item) + "/objUnlock"));
        EXPECT_TRUE(scene.FreeSafaris().empty());
    }
    StoreScene scene(prefs.File());
    scene.OpenStore();
    EXPECT_EQ(scene.Price(c.item), "解锁" + std::to_string(c.videoTimes - 1) + "/" + std::to_string(c.videoTimes));
    scene.Buy(c.item);
    EXPECT_EQ(scene.Price(c.item), "已解锁");
    EXPECT_TRUE(scene.IsShown(scene.Item(c.item) + "/objUnlock"));
    // The mark leaves the item's title and description readable.
    scene.Ui().UpdateLayout();
    const auto rectOf = [&](const std::string& path) {
        return engine::RectTransform::Of(*scene.FindUi(scene.Item(c.item) + path))->GetScreenRect();
    };
    for (const char* text : {"/tTitle", "/tDes"}) EXPECT_FALSE(rectOf("/objUnlock").Overlaps(rectOf(text))) << text;
    EXPECT_FALSE(scene.Interactable(scene.Item(c.item))) << "no video is offered for an unlocked item";
    EXPECT_EQ(scene.Pref(std::string("INAPP") + c.key + "1"), 1);
    EXPECT_EQ(scene.FreeSafaris(), c.free);
}

INSTANTIATE_TEST_SUITE_P(
    Items, StoreUnlockTest,
    ::testing::Values(UnlockCase{"the forest pass", 0, "UnlimitedSafari", 3, {R::UnlimitedSafari}},
                      UnlockCase{"the park pass", 1, "UnlimitedCityPark", 3, {R::UnlimitedCityPark}},
                      UnlockCase{"the premium pass opens both", 2, "NoAdsPremium", 10, {R::UnlimitedSafari, R::UnlimitedCityPark}},
                      UnlockCase{"no ads opens none", 3, "NoAds", 6, {}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Counters that are not counts read as 0, are logged and are stored again as 0.
TEST(Store, DamagedCountersReadAsZero)
{
    TempPrefs prefs;
    StoreScene scene(prefs.File());
    scene.store->SetString("ShopItem_UnlimitedSafari", "three");
    scene.store->SetInt("ShopItem_UnlimitedCityPark", -4);
    LogCapture log;
    scene.OpenStore();
    EXPECT_EQ(scene.Price(0), "解锁0/3");
    EXPECT_EQ(scene.Price(1), "解锁0/3");
    EXPECT_EQ(scene.Pref("ShopItem_UnlimitedSafari", -1), 0);
    EXPECT_EQ(scene.Pref("ShopItem_UnlimitedCityPark", -1), 0);
    EXPECT_TRUE(log.Has({"ShopItem_UnlimitedSafari", "not a count"}));
    scene.Buy(0);
    EXPECT_EQ(scene.Price(0), "解锁1/3");
}

// The legendary monster: its last video grants the monster (a slot, the codex) and its counter starts
// again, so that it can be earned once more.
TEST(Store, TheMonsterItemGrantsAndStartsAgain)
{
    TempPrefs prefs;
    StoreScene scene(prefs.File());
    scene.store->SetInt("ShopItem_monster_68", 4);
    scene.OpenStore();
    EXPECT_EQ(scene.Price(4), "解锁4/5");
    const Monster* legend = scene.Species(68);
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(scene.TextOf(scene.Item(4) + "/tTitle"), "超神·" + legend->monsterCustomization.name);
    ASSERT_EQ(scene.SlotsHolding(68), 0);
    scene.Buy(4);
    EXPECT_EQ(scene.SlotsHolding(68), 1);
    EXPECT_EQ(scene.Toast(), "已领取奖励");
    EXPECT_EQ(scene.Pref("ShopItem_monster_68", -1), 0);
    EXPECT_EQ(scene.Price(4), "解锁0/5");
    EXPECT_TRUE(scene.Interactable(scene.Item(4)));
    EXPECT_NE(scene.store->GetString("DRAWING1").find("\"" + legend->monsterCustomization.name + "\":true"), std::string::npos);
}

// A pack pays every successful video and nothing for a failed one.
TEST(Store, PacksPayEachVideo)
{
    TempPrefs prefs;
    StoreScene scene(prefs.File());
    scene.OpenStore();
    scene.Buy(8);
    EXPECT_EQ(scene.Pref("Food", 1), 6);
    scene.sdk->SetPlacementResult(SDKManager::Vi_Shop, platform::AdResult::Failed);
    scene.Buy(8);
    EXPECT_EQ(scene.Pref("Food", 1), 6);
    scene.sdk->SetPlacementResult(SDKManager::Vi_Shop, platform::AdResult::Success);
    scene.Buy(9);
    EXPECT_EQ(scene.Pref("MonsterFruit", 1), 4);
}

// The slot bar stays at home behind the store: its buttons under the card take no presses there.
TEST(Store, CoversTheSlotBarsButtons)
{
    TempPrefs prefs;
    StoreScene scene(prefs.File());
    scene.Boot(2);
    for (const char* path : {"MonsterInventory/BtUnlockSlot", "MonsterInventory/btnExpand"})
        ASSERT_TRUE(scene.IsShown(path)) << path;
    scene.Click("MenuHome/bShop");
    for (const char* path : {"MonsterInventory/BtUnlockSlot", "MonsterInventory/btnExpand"})
        EXPECT_FALSE(ui_presses::Press(scene.engine, path)) << path << " takes presses over the store";
}

}  // namespace
