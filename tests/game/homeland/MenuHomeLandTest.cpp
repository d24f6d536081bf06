/*
 * Plays the home land as a player would, with taps on buildings and clicks on UI paths, and checks
 * the texts shown, the saved slots, the resources paid and the state of map and menu. A test gives
 * its slots to Enter, which saves them, boots the game and presses the home screen's button, so
 * preferences and video readiness the launch should find are set before it. Time runs on two
 * tracks: frames drive the countdown and the overlays, while the wall clock that settlements read
 * moves only when told. Interstitials and rewarded videos are played out with FinishOverlays
 * before the test goes on to other screens.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HomeLandWorld.h"
#include "engine/render/MeshRenderer.h"
#include "game/capture/BtCaptureCube.h"
#include "game/capture/MonsterInventory.h"
#include "game/channel/SDKManager.h"
#include "game/core/DataManager.h"
#include "game/core/Player.h"
#include "game/homeland/Producer.h"
#include "game/homeland/WorkerItem.h"
#include "game/infra/CommonTools.h"

namespace {

constexpr const char* Work = "MenuHomeLand/objWorkInfo";

std::string Path(std::string_view child)
{
    return std::string(Work) + "/" + std::string(child);
}

// Slot ids start at 1 and follow the order of the list given to Enter, so Entry(3) is the third
// slot of that list.
std::string Entry(int slotId)
{
    return Path("Scroll/workItemNode/WorkerItem" + std::to_string(slotId));
}

// The home land entered at level 5 with the given saved slots, its producers' values as shipped.
class MenuHomeLandTest : public ::testing::Test {
protected:
    // The saves must come before Boot, which starts the game on them. Level 5 puts the home land's
    // button on the home screen. The method returns void because ASSERT_TRUE needs it; a failed
    // entry ends this method, not the test that called it.
    void Enter(const std::vector<HomeLandWorld::Slot>& slots)
    {
        world.SaveLevel(5);
        world.SaveSlots(slots);
        world.Boot();
        ASSERT_TRUE(world.EnterHomeLand());
    }
    // Seconds of a running game: the wall clock moves with the frames, as it does in play.
    void Live(double seconds)
    {
        // Live(1) is 30 rounds of one frame each. The clock is advanced before the frame, so the
        // frame already sees the new time.
        for (int i = 0; i < static_cast<int>(seconds * 30 + 0.5); ++i) {
            world.clock->Advance(HomeLandWorld::FrameTime);
            world.Frames(1);
        }
    }
    std::string LeftTime() { return world.TextOf(Path("Reward/txtLeftTime")); }
    // Runs the frames up to the countdown's next step (one a second of real time).
    void NextStep()
    {
        const MenuHomeLand& menu = *world.menu();
        // Copied before the frames run, as `menu` refers to the live object. A step shows either
        // as a new count or as a changed stop flag, so both are watched; 40 frames are about 1.3
        // s, enough for one step.
        const float count = menu.countDownStartTimes;
        const bool forced = menu.forceStopCountDown;
        for (int i = 0; i < 40; ++i) {
            world.Frames(1);
            if (menu.countDownStartTimes != count || menu.forceStopCountDown != forced) return;
        }
        ADD_FAILURE() << "the countdown did not step";
    }
    bool Interactable(std::string_view button)
    {
        // Neither lookup is checked, so the name must be that of an existing child of the work
        // view with a Button on it.
        return world.FindUi(Path(button))->GetComponent<engine::Button>()->interactable;
    }

    HomeLandWorld world;
};

// The countdown steps once a second of real time: with 59 s carried toward a 60 s unit it shows
// 00:00, then completes the unit and starts again at the overshoot plus one.
TEST_F(MenuHomeLandTest, TheCountdownCompletesAUnitWithItsCarriedSecond)
{
    Enter({{0, 8, WorkingType::Food}});
    HomeLandProducer& farm = *world.producer(0);
    // A short interval, set after the launch, keeps the numbers small: 60 s instead of the farm's
    // usual 300 s.
    farm.produceIntervalTimes = 60;
    world.clock->Advance(59);  // the settlement at opening carries 59 s
    world.TapBuilding(0);
    ASSERT_TRUE(world.menu()->IsWorkViewOpen());
    EXPECT_NEAR(farm.ProduceLeftTimes, 59, 0.01);
    EXPECT_EQ(LeftTime(), "00:00");
    EXPECT_EQ(world.TextOf(Path("Reward/txtProduceCount")), "已产出：0个");
    // Live rather than Seconds, so that the clock moves by the same second as the countdown.
    Live(1);
    EXPECT_EQ(LeftTime(), "0:00");
    EXPECT_EQ(farm.Produces(), 1);
    EXPECT_EQ(world.slot(1)->Hunger, 7);
    EXPECT_EQ(world.TextOf(Path("Reward/txtProduceCount")), "已产出：1个");
    // The step goes one second past the interval, and that overshoot plus one restarts the count
    // at 2. The next step counts 3 and leaves 60 - 3 = 57 s.
    EXPECT_EQ(world.menu()->countDownStartTimes, 2);
    Live(1);
    EXPECT_EQ(LeftTime(), "00:57");

    // The unit the countdown made is not paid again by the next settlement.
    ASSERT_TRUE(world.Click(Path("btnClose")));
    // The map takes taps again only some time after the work view is closed; 0.6 s of frames
    // covers it.
    world.Seconds(0.6);
    world.TapBuilding(0);
    ASSERT_TRUE(world.menu()->IsWorkViewOpen());
    // The clock has moved 2 s since the first opening. Were the 59 s still carried, the settlement
    // would find 61 s and make a second unit at the cost of another hunger point.
    EXPECT_EQ(farm.Produces(), 1);
    EXPECT_EQ(world.slot(1)->Hunger, 7);
}

// What the countdown says when the worker cannot produce, and that it then makes nothing.
TEST_F(MenuHomeLandTest, TheCountdownSaysWhyNothingIsMade)
{
    Enter({{0, 8, WorkingType::Food}, {3, 1}});
    HomeLandProducer& farm = *world.producer(0);
    struct Case {
        const char* text;
        std::function<void()> arrange;
    };
    // The cases share one farm, so their order matters. The second empties the store again, or the
    // full store would still be there, and the third comes last because it takes away the worker
    // the other two need.
    const Case cases[] = {
        {"已达到最大产出", [&] { world.store->SetInt("Food_Producers", farm.maxCount); }},
        {"精灵体力不足", [&] {
             world.store->SetInt("Food_Producers", 0);
             farm.consumeCount = 2;
             world.slot(1)->Hunger = 1;
         }},
        {"没有精灵在工作", [&] { farm.ChangeWorker(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        c.arrange();
        // Read after arrange, which may itself have changed the store.
        const int stored = farm.Produces();
        world.menu()->Display(&farm);
        world.Frames(1);
        EXPECT_EQ(LeftTime(), c.text);
        // Longer than a whole interval, so a countdown that still ran would finish a unit. The
        // clock stands still meanwhile, which leaves the countdown as the one source a new unit
        // could come from.
        world.Seconds(farm.produceIntervalTimes + 2);
        EXPECT_EQ(LeftTime(), c.text);
        EXPECT_EQ(farm.Produces(), stored);
    }
}

// One work view taken through a dismissal, a refused hire and a hire, with the producer, the saved
// slot, the entry's badge and the bubbles on the map checked along the way. Slot 1 works on the
// farm, slot 2 is free and slot 3 works at the spring.
TEST_F(MenuHomeLandTest, HiringAndDismissingAWorker)
{
    Enter({{0, 8, WorkingType::Food}, {3}, {6, 8, WorkingType::Spring}});
    HomeLandProducer& farm = *world.producer(0);
    world.TapBuilding(0);
    ASSERT_TRUE(world.menu()->IsWorkViewOpen());
    EXPECT_FALSE(HomeLandMap::IsFree) << "no camera and no taps behind the work view";
    EXPECT_FALSE(world.IsShown("MenuHomeLand/btnBack"));
    const std::string firstName = world.resources()->GetMonster(0)->monsterCustomization.name;
    EXPECT_EQ(world.TextOf(Path("Worker/txtName")), firstName);
    EXPECT_TRUE(world.menu()->GetWorkItem(world.slot(1))->IsSelected()) << "the worker's entry starts selected";
    EXPECT_TRUE(world.menu()->GetWorkItem(world.slot(3))->IsWorking()) << "the spring's worker wears its badge";

    // Dismissed: the farm is free, the slot works no more.
    ASSERT_TRUE(world.Click(Path("btnResign")));
    EXPECT_EQ(farm.CurCapture, nullptr);
    EXPECT_EQ(world.Saved(1)["WorkingType"], 0);
    EXPECT_FALSE(world.menu()->GetWorkItem(world.slot(1))->IsWorking());
    EXPECT_FALSE(world.map()->GetProducer(0)->IsShowingBubbles());
    EXPECT_EQ(world.TextOf(Path("Worker/txtName")), "");
    // Two countdown steps' worth of frames, as the text is renewed by a step.
    world.Seconds(2.1);
    EXPECT_EQ(LeftTime(), "没有精灵在工作");

    // A monster that works elsewhere is refused; a free one is hired.
    ASSERT_TRUE(world.Click(Entry(3)));
    // A busy monster can be picked in the list; the refusal comes from this button, and the farm
    // stays empty.
    ASSERT_TRUE(world.Click(Path("btnChangeWorker")));
    EXPECT_EQ(world.Toast(), "精灵正在工作");
    EXPECT_EQ(farm.CurCapture, nullptr);
    ASSERT_TRUE(world.Click(Entry(2)));
    EXPECT_FALSE(world.menu()->GetWorkItem(world.slot(3))->IsSelected()) << "one selection at a time";
    // Counts are compared as differences, so shows from before this press do not matter.
    const int interstitials = world.sdk->GetShowCount(SDKManager::Int_ChangeWorker);
    ASSERT_TRUE(world.Click(Path("btnChangeWorker")));
    EXPECT_EQ(farm.CurCapture, world.slot(2));
    EXPECT_EQ(world.Saved(2)["WorkingType"], static_cast<int>(WorkingType::Food));
    EXPECT_TRUE(world.menu()->GetWorkItem(world.slot(2))->IsWorking());
    EXPECT_TRUE(world.map()->GetProducer(0)->IsShowingBubbles());
    EXPECT_EQ(world.TextOf(Path("Worker/txtName")), world.resources()->GetMonster(3)->monsterCustomization.name);
    EXPECT_EQ(world.sdk->GetShowCount(SDKManager::Int_ChangeWorker), interstitials + 1);
    // The next step restarts the count at 1, the one after counts on from there.
    NextStep();
    EXPECT_EQ(world.menu()->countDownStartTimes, 1);
    NextStep();
    // The count stands at 2 after the second step. With the farm's 300 s that leaves 298 s, shown
    // as 04:58.
    EXPECT_EQ(LeftTime(), CommonTools::FloatToTimeFormat(farm.produceIntervalTimes - 2, false));
    // Left until now because the frames that play out the interstitial also step the countdown,
    // which would move it past the values checked above.
    world.FinishOverlays();

    // Slot 2 is still selected and now counts as working, so the farm's own worker meets the same
    // refusal as one from another producer.
    ASSERT_TRUE(world.Click(Path("btnChangeWorker")));
    EXPECT_EQ(world.Toast(), "精灵正在工作") << "hiring the worker again";
}

// Both slots are free, so the farm has no worker whose entry would be selected when the view
// opens.
TEST_F(MenuHomeLandTest, HiringWithoutASelectionIsRefused)
{
    Enter({{0}, {3}});
    world.TapBuilding(0);
    ASSERT_TRUE(world.Click(Path("btnChangeWorker")));
    EXPECT_EQ(world.Toast(), "请先选择一个精灵");
    EXPECT_EQ(world.producer(0)->CurCapture, nullptr);
}

// The store paid once, or twice after a rewarded video; pressed twice it pays once.
TEST_F(MenuHomeLandTest, CollectingTheStoreOnceOrDoubled)
{
    // Two videos are the orchard's full price, so it opens as unlocked and its tap leads to the
    // work view.
    world.store->SetInt("Fruit_Unlock", 2);
    world.store->SetInt("Food_Producers", 7);
    world.store->SetInt("Fruit_Producers", 7);
    Enter({{0, 8, WorkingType::Food}, {3, 8, WorkingType::Fruit}});
    DataManager& data = *world.parts.dataManager;
    std::vector<BonusType> raised;
    // Records the type at every change of a resource, which lets the test tell two payments of 7
    // from a single one of 14.
    DataManager::BonusChangeHandler.AddListener(world.land, [&](BonusType type) { raised.push_back(type); });

    world.TapBuilding(0);
    EXPECT_EQ(world.TextOf(Path("Reward/txtProduceCount")), "已产出：7个");
    EXPECT_EQ(world.TextOf(Path("Reward/txtRewardCount")), "+1");
    const int food = data.GetFood();
    const int interstitials = world.sdk->GetShowCount(SDKManager::Int_HomeLandReward);
    ASSERT_TRUE(world.Click(Path("btnReward")));
    EXPECT_EQ(data.GetFood(), food + 7);
    EXPECT_EQ(world.producer(0)->Produces(), 0);
    EXPECT_EQ(world.TextOf(Path("Reward/txtProduceCount")), "已产出：0个");
    // With nothing left in the store, neither way of collecting can be pressed.
    EXPECT_FALSE(Interactable("btnReward"));
    EXPECT_FALSE(Interactable("btnDoubleReward"));
    EXPECT_EQ(world.TextOf("MenuHomeLand/HomeLandResources/Row0/Have"), "拥有：" + std::to_string(food + 7));
    EXPECT_EQ(world.sdk->GetShowCount(SDKManager::Int_HomeLandReward), interstitials + 1);
    world.menu()->RewardClick(false);  // a second press that reached the menu regardless
    EXPECT_EQ(data.GetFood(), food + 7);
    world.FinishOverlays();

    ASSERT_TRUE(world.Click(Path("btnClose")));
    world.Seconds(0.6);
    world.TapBuilding(1);
    ASSERT_EQ(world.menu()->curProducer.Get(), world.producer(1));
    const int berries = data.GetMonsterFruit();
    // The result is set before the press that starts the video. A failure must leave the 7 units
    // in the store, so that the player can try again.
    world.sdk->SetPlacementResult(SDKManager::Vi_HomeLandDouble, platform::AdResult::Failed);
    ASSERT_TRUE(world.Click(Path("btnDoubleReward")));
    world.FinishOverlays();
    EXPECT_EQ(data.GetMonsterFruit(), berries) << "a failed video pays nothing";
    EXPECT_EQ(world.producer(1)->Produces(), 7);

    world.sdk->SetPlacementResult(SDKManager::Vi_HomeLandDouble, platform::AdResult::Success);
    // Drops what the farm's payment recorded, leaving the doubled one alone in the list.
    raised.clear();
    ASSERT_TRUE(world.Click(Path("btnDoubleReward")));
    world.FinishOverlays();
    EXPECT_EQ(data.GetMonsterFruit(), berries + 14);
    EXPECT_EQ(raised, (std::vector<BonusType>{BonusType::MonsterBerry, BonusType::MonsterBerry}))
        << "two payments of 7";
    EXPECT_EQ(world.producer(1)->Produces(), 0);
}

// A locked building asks for videos; the last one unlocks it and opens its work view.
TEST_F(MenuHomeLandTest, AVideoFromTheMapUnlocksTheBuilding)
{
    // One of the two videos has been watched in an earlier run, so a single success is enough to
    // unlock.
    world.store->SetInt("Fruit_Unlock", 1);
    Enter({{0}});
    Producer& orchard = *world.map()->GetProducer(1);
    const MatAdapt& look = orchard.matAdapt.front();
    EXPECT_TRUE(world.map()->hasVideo);
    EXPECT_TRUE(orchard.objLock->IsActiveSelf());
    EXPECT_EQ(orchard.txtVideoCount->GetText(), "1/2");
    EXPECT_EQ(look.meshRenderer->GetMesh(), look.lockMesh);
    EXPECT_EQ(look.meshRenderer->GetSharedMaterial(), orchard.lockMat);

    world.sdk->SetPlacementResult(SDKManager::Vi_HomeLandUnlock, platform::AdResult::NotReady);
    world.TapBuilding(1);
    world.FinishOverlays();
    // The count is checked once FinishOverlays has let the video's result arrive; before that it
    // would prove nothing.
    EXPECT_EQ(world.store->GetInt("Fruit_Unlock"), 1) << "a video closed early counts nothing";
    EXPECT_FALSE(world.menu()->IsWorkViewOpen());

    world.sdk->SetPlacementResult(SDKManager::Vi_HomeLandUnlock, platform::AdResult::Success);
    world.TapBuilding(1);
    world.FinishOverlays();
    EXPECT_EQ(world.store->GetInt("Fruit_Unlock"), 2);
    EXPECT_EQ(look.meshRenderer->GetMesh(), look.unlockMesh);
    EXPECT_FALSE(orchard.objLock->IsActiveSelf());
    // The tap that brought the last video also opens the view; no second tap is made.
    ASSERT_TRUE(world.menu()->IsWorkViewOpen());
    EXPECT_EQ(world.menu()->curProducer.Get(), world.producer(1));
}

// Readiness is read when the map is built, so it is turned off before Enter. Turning it on
// afterwards changes nothing for this map: the tap starts no video and the saved count stays 0.
TEST_F(MenuHomeLandTest, WithoutAVideoALockedBuildingShowsNoBadgeAndIgnoresTaps)
{
    world.sdk->SetPlacementReady(SDKManager::Vi_HomeLandUnlock, false);
    Enter({{0}});
    const Producer& spring = *world.map()->GetProducer(2);
    EXPECT_FALSE(spring.objLock->IsActiveSelf());
    world.sdk->SetPlacementReady(SDKManager::Vi_HomeLandUnlock, true);  // not asked again while the map lives
    world.TapBuilding(2);
    world.FinishOverlays();
    EXPECT_EQ(world.sdk->GetShowCount(SDKManager::Vi_HomeLandUnlock), 0);
    EXPECT_EQ(world.store->GetInt("Spring_Unlock"), 0);
    EXPECT_FALSE(world.menu()->IsWorkViewOpen());
}

// A monster sent to work stays home: back in the level its slot button is grey.
TEST_F(MenuHomeLandTest, AWorkingMonsterCannotBeTakenIntoBattle)
{
    Enter({{0}, {3}});
    world.TapBuilding(0);
    ASSERT_TRUE(world.Click(Entry(1)));
    ASSERT_TRUE(world.Click(Path("btnChangeWorker")));
    world.FinishOverlays();
    ASSERT_TRUE(world.Click(Path("btnClose")));
    ASSERT_TRUE(world.Click("MenuHomeLand/btnBack"));
    world.Frames(2);
    ASSERT_EQ(world.game->state(), GameStates::Home);
    ASSERT_TRUE(world.Click("MenuHome/bPlay"));
    world.Frames(2);
    const MonsterInventory& bar = *world.parts.monsterInventory;
    // Keeps the loop below from passing on a bar with nothing in it.
    ASSERT_GE(bar.staticCaptureCubes.size(), 2u);
    for (const auto& button : bar.staticCaptureCubes) {
        // Places without a button, a capture or a monster have nothing to send into battle. Among
        // the rest slot 1, the farm's worker, must be grey and slot 2 must stay usable.
        if (!button || !button->capture || button->capture->MonsterId == -1) continue;
        EXPECT_EQ(button->bAction->interactable, button->capture->Id != 1) << "slot " << button->capture->Id;
    }
}

// Letting a working monster go from its slot frees its producer.
TEST_F(MenuHomeLandTest, LettingAWorkerGoFreesItsProducer)
{
    // Boots by hand instead of calling Enter, because the slot bar is pressed on the home screen.
    world.SaveLevel(5);
    world.SaveSlots({{0, 8, WorkingType::Fruit}, {3}});
    world.Boot();
    ASSERT_EQ(world.producer(1)->CurCapture, world.slot(1));
    // The bar's buttons count from 0 while slot ids count from 1: this one belongs to slot 1.
    // Nothing is let go until the question that follows is answered with yes.
    ASSERT_TRUE(world.Click("MonsterInventory/staticCaptureCubes0/bDel"));
    ASSERT_TRUE(world.Click("FreeCaptiveTips/bYes"));
    EXPECT_EQ(world.producer(1)->CurCapture, nullptr);
    EXPECT_EQ(world.Saved(1)["WorkingType"], 0);
    EXPECT_FALSE(world.menu()->GetWorkItem(world.slot(1))->GetGameObject()->IsActiveSelf())
        << "an empty slot has no entry to pick";
}

// The home menu's button enters the home land: the level's map goes, the valley comes. The back
// button, and the back key, leave for the home screen; the key first closes the work view.
TEST_F(MenuHomeLandTest, EnteringAndLeavingTheHomeLand)
{
    world.SaveLevel(5);
    world.SaveSlots({{0}});
    world.Boot();
    // A Ref turns null when its object is destroyed, which is how the test sees the old map go.
    const engine::Ref<Map> level = world.game->map;
    ASSERT_TRUE(level);
    ASSERT_TRUE(world.EnterHomeLand());
    EXPECT_FALSE(level) << "the level's map is destroyed";
    EXPECT_EQ(world.game->map.Get(), world.map()) << "the valley is the current map";
    EXPECT_TRUE(world.IsShown("MenuHomeLand/btnBack"));
    EXPECT_FALSE(world.IsShown("MenuHomeLand/objWorkInfo"));
    EXPECT_FALSE(world.parts.player->GetGameObject()->IsActiveSelf()) << "no trainer in the valley";
    EXPECT_EQ(world.parts.cam->nvCamera.Get(), world.map()->virtualCamera.Get());
    world.TapBuilding(0);
    ASSERT_TRUE(world.menu()->IsWorkViewOpen());
    engine::Input& input = *world.engine.GetContext().Get<engine::Input>();
    // The press waits in the input until the next frame handles it. With the view open it is spent
    // on closing that, and the game stays in the home land.
    input.PushKeyDown(engine::Key::Back);
    world.Frames(1);
    EXPECT_FALSE(world.menu()->IsWorkViewOpen());
    EXPECT_EQ(world.game->state(), GameStates::HomeLand);
    world.Seconds(0.6);
    EXPECT_TRUE(HomeLandMap::IsFree);

    ASSERT_TRUE(world.Click("MenuHomeLand/btnBack"));
    world.Frames(1);
    EXPECT_EQ(world.game->state(), GameStates::Home);
    EXPECT_FALSE(world.land->homeLandMap);
    ASSERT_TRUE(world.game->map);
    EXPECT_EQ(dynamic_cast<HomeLandMap*>(world.game->map.Get()), nullptr) << "a level's map again";
    EXPECT_TRUE(world.parts.player->character) << "the trainer is back";
    // Covers the whole trip from the launch on: building, swapping maps twice and leaving must log
    // no error.
    EXPECT_EQ(world.log.Errors(), std::vector<std::string>{});
}

}  // namespace
