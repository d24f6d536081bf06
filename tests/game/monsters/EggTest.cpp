/*
 * Boots the shipped game with a chosen egg state in the save, then checks what the home screen
 * shows, what a tap on the egg does and what is written back. The saved state drives each test
 * built on the fixture: it has to be in the store before the boot, because the launch reads it and
 * may already move it on. After that the tests let game time pass and look at the egg's widget,
 * its hatching scene and the monsters under the game's trash object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedGame.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/MenuHome.h"
#include "game/monsters/Egg.h"
#include "game/monsters/EggManager.h"
#include "game/monsters/Monster.h"

namespace {

TEST(EggTimerText, MinutesAndTwoDigitSeconds)
{
    struct Case {
        float remaining;
        const char* text;
    };
    // Seconds are cut, not rounded: 247.3 is 4 minutes and 7.3 seconds and reads 4:07, and 59.9
    // stays 0:59. At zero and below the text is empty, so a finished egg shows no 0:00.
    for (const Case& c : std::vector<Case>{
             {300, "5:00"}, {247.3f, "4:07"}, {60, "1:00"}, {59.9f, "0:59"}, {9.5f, "0:09"}, {0, ""}, {-4, ""}})
        EXPECT_EQ(EggManager::TimerText(c.remaining), c.text) << c.remaining;
}

class EggTest : public ShippedGame {
protected:
    void BootWithEgg(int state)
    {
        store->SetInt("hasEgg1", state);
        BootPastSplash(2);
        eggs = game->eggManager.Get();
        ASSERT_NE(eggs, nullptr);
    }
    // The fallback of -100 lies outside the states 0 to 3, so a missing key cannot pass for a real
    // state.
    int SavedState() const { return store->GetInt("hasEgg1", -100); }
    bool ButtonShown() const { return eggs->bEgg->GetGameObject()->IsActiveInHierarchy(); }
    std::vector<Monster*> Hatched() const { return game->trash->GetComponentsInChildren<Monster>(); }
    float EggTilt() const { return eggs->egg->GetTransform().GetLocalEulerAngles().z; }

    EggManager* eggs = nullptr;
};

class ReadyEggTest : public EggTest, public ::testing::WithParamInterface<int> {};

// A ready egg, just ready (2) or already announced in an earlier launch (3), is announced: the button
// wiggles and a tap on the home screen hatches it.
TEST_P(ReadyEggTest, IsAnnouncedAndHatchesOnTheHomeScreen)
{
    BootWithEgg(GetParam());
    // Both parameters end here: the launch turns Ready into Announced and leaves Announced as it
    // is.
    EXPECT_EQ(SavedState(), EggManager::Announced);
    ASSERT_TRUE(ButtonShown());
    const float before = EggTilt();
    Seconds(0.25f);
    EXPECT_NE(EggTilt(), before) << "the egg wiggles";

    // Read before the tap, to show later that hatching did not add to the collection.
    const int collection = parts.captureManager->MonsterCount();
    Click("MenuHome/EggWidget/bEgg");
    // The save is cleared at the tap, before the shell breaks, so the egg is already spent while
    // its scene plays.
    EXPECT_EQ(SavedState(), EggManager::NoEgg);
    EXPECT_TRUE(eggs->eggclosion->IsActiveSelf());
    EXPECT_FALSE(game->map->GetGameObject()->IsActiveSelf()) << "the level's map is hidden";
    EXPECT_FALSE(game->menuHome->IsDisplayed());
    ASSERT_NE(eggs->eggMonster, nullptr);

    // The shell breaks at the end of its wobble: a first form of the pool, shown only.
    ASSERT_TRUE(FramesUntil([&] { return !Hatched().empty(); }, 3)) << "nothing hatched";
    const Monster* hatched = Hatched().front();
    EXPECT_FALSE(hatched->evolutions.previousEvolution);
    EXPECT_FALSE(eggs->eggMonster->mesh->IsActiveSelf());
    EXPECT_TRUE(eggs->eggMonster->fractures->IsActiveSelf());
    EXPECT_EQ(parts.captureManager->MonsterCount(), collection) << "a hatched monster joins nothing";

    // 3 s later the scene closes and the home screen returns.
    ASSERT_TRUE(FramesUntil([&] { return !eggs->eggclosion->IsActiveSelf(); }, 4));
    EXPECT_TRUE(game->map->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(game->menuHome->IsDisplayed());
    EXPECT_FALSE(ButtonShown());
    // The monster may outlive the scene for a moment, hence the extra wait before the trash object
    // must be empty.
    Seconds(3.5f);
    EXPECT_TRUE(Hatched().empty()) << "the hatched monster is gone";
}

INSTANTIATE_TEST_SUITE_P(SavedStates, ReadyEggTest, ::testing::Values(EggManager::Ready, EggManager::Announced));

TEST_F(EggTest, AnIncubatingEggDrainsItsGaugeForFiveMinutesThenIsAnnounced)
{
    BootWithEgg(EggManager::Incubating);
    ASSERT_TRUE(ButtonShown());
    Seconds(60);
    // Counted from the launch (the widget's creation), in game time.
    const float elapsed = static_cast<float>(engine.GetTime().GetTime());
    // The boot takes game time too, so more than 60 s have passed; near 60 s the gauge stands at
    // about 1 - 60 / 300 = 0.8.
    ASSERT_GT(elapsed, 60);
    EXPECT_NEAR(eggs->eggFill->fillAmount, 1 - elapsed / EggManager::MAX_LIFE, 0.01f);
    const std::string text = eggs->timerEgg->GetText();
    // The parsing below relies on the form m:ss, so the length is asserted first. For example 3:58
    // gives 3 * 60 + 58 = 238 s, and the tolerance of 1 s covers the fraction the text drops.
    ASSERT_EQ(text.size(), 4u) << text;
    EXPECT_NEAR((text[0] - '0') * 60 + std::stoi(text.substr(2)), EggManager::MAX_LIFE - elapsed, 1.0f) << text;
    eggs->bEgg->onClick.Invoke();
    EXPECT_FALSE(eggs->eggclosion->IsActiveSelf()) << "an egg still incubating does not hatch";
    // Together with the 60 s above and the time of the boot this passes the full five minutes.
    Seconds(EggManager::MAX_LIFE - 60);
    EXPECT_EQ(SavedState(), EggManager::Announced);
    EXPECT_EQ(eggs->timerEgg->GetText(), "");
    EXPECT_EQ(eggs->eggFill->fillAmount, 0);
}

TEST_F(EggTest, TappingOutsideTheHomeScreenDoesNothing)
{
    BootWithEgg(EggManager::Ready);
    game->SetState(GameStates::Playing);
    eggs->bEgg->onClick.Invoke();
    EXPECT_FALSE(eggs->eggclosion->IsActiveSelf());
    // The refused tap leaves the egg announced, so it can still be hatched later.
    EXPECT_EQ(SavedState(), EggManager::Announced);
}

TEST_F(EggTest, ASavedStateOutOfRangeIsNoEgg)
{
    BootWithEgg(7);
    EXPECT_FALSE(ButtonShown());
    EXPECT_TRUE(log.Has({"saved egg state 7 is not one of 0 to 3; read as no egg"}));
}

TEST_F(EggTest, ASecondFormHatchesItsFirstForm)
{
    BootWithEgg(EggManager::Ready);
    auto* egg = const_cast<Egg*>(parts.resourcesManager->GetPrefab("Egg")->GetComponent<Egg>());
    ASSERT_NE(egg, nullptr);
    const Monster* second = parts.resourcesManager->GetMonster(1);
    ASSERT_EQ(second->evolutions.previousEvolution.id, 0);
    // Changed before the tap, so the hatching draws from it. With a single entry the draw has one
    // outcome: species 1, whose earlier form is 0.
    egg->pfMonstersPool = {second};  // the prefab's scene data
    Click("MenuHome/EggWidget/bEgg");
    ASSERT_TRUE(FramesUntil([&] { return !Hatched().empty(); }, 3));
    EXPECT_EQ(Hatched().front()->monsterId, 0);
}

}  // namespace
