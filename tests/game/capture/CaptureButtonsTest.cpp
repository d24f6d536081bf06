/*
 * Boots a capture scene from a list of saved slots and checks what the slot buttons offer, show
 * and store: upgrades, evolutions, repairs, letting go, empty-cube counts, ordering, hunger and
 * hit points. A test usually sets video readiness and species data, boots, puts the game in a
 * state and steps a frame, since the buttons refresh with the frames. It then clicks through
 * queued pointer events and reads the result from the buttons, the capture manager and the saved
 * records. A rewarded video has no effect until FinishAds runs, so checks placed between a click
 * and that call prove that nothing is given early. Table-driven tests build a new scene for each
 * row, while the others share the fixture's single scene.
 */
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "CaptureScene.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "game/core/TutoManager.h"
#include "game/capture/BtUnlockSlot.h"
#include "game/channel/SDKManager.h"
#include "game/monsters/CaptureCube.h"
#include "platform/channel_sdk/AdService.h"
#include "platform/channel_sdk/ChannelSdk.h"

namespace {

// A capture scene with the species of these tests, a first form that evolves (upgrades stop at
// level 3) and its final form (evolve offers from level 5 on), and a finger to press the UI with.
class ButtonScene : public CaptureScene {
public:
    ButtonScene()
    {
        // The two records link to each other: 4 names 5 as its next form, 5 names 4 as its
        // previous one, and -1 ends the chain on either side. The 9s lie above every level these
        // tests use, so the limits that come into play are 3 for species 4 and 5 for species 5.
        AddSpecies({4, "火花鼠", -1, 5, 3, 9});
        AddSpecies({5, "烈焰鼠", 4, -1, 9, 5});
    }

    // A press and release at the centre of `object`, then a frame.
    void Click(const engine::GameObject* object)
    {
        // A fatal assertion in a void helper leaves the helper only. The calling test goes on
        // without the click, so its later expectations may fail as well.
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->IsActiveInHierarchy()) << object->GetPath();
        const engine::Rect r = object->GetComponent<engine::RectTransform>()->GetScreenRect();
        const engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        // Both events are queued before the step, so one frame receives the whole click. They go
        // through the pointer input rather than the button's event, so a covered or disabled
        // button does not react as if it had been pressed.
        input->PushPointerDown(engine::MouseFingerId, centre);
        input->PushPointerUp(engine::MouseFingerId, centre);
        Step();
    }
    engine::GameObject* Ui(std::string_view path) const { return ui->Find(path); }
    // A press held for a second on `from`, moved to the centre of `to` over ten frames, and lifted.
    void LongPressDrag(const engine::GameObject* from, const engine::GameObject* to)
    {
        ASSERT_TRUE(from && to);
        // Both centres are read before the press, so the path stays fixed even if the layout moves
        // while an item is being dragged.
        const engine::Vector2 start = from->GetComponent<engine::RectTransform>()->GetScreenRect().Center();
        const engine::Vector2 end = to->GetComponent<engine::RectTransform>()->GetScreenRect().Center();
        input->PushPointerDown(engine::MouseFingerId, start);
        // The pointer rests for 30 frames before it moves, which makes this a long press followed
        // by a drag rather than a plain swipe.
        Step(30);
        for (int i = 1; i <= 10; ++i) {
            // Dividing by 10.0f keeps the fraction: step 3 is at 0.3 of the way and step 10 at the
            // end point. An integer division would leave the pointer at the start until the last
            // step.
            input->PushPointerMove(engine::MouseFingerId, start + (end - start) * (i / 10.0f));
            Step();
        }
        input->PushPointerUp(engine::MouseFingerId, end);
        Step();
    }
};

// GoogleTest builds a new fixture for each TEST_F, so each starts with its own unbooted scene. Set
// readiness and species data first, then call Boot with the slots the test needs.
class CaptureButtonsTest : public ::testing::Test {
protected:
    void Click(const engine::GameObject* object) { scene.Click(object); }
    engine::GameObject* Ui(std::string_view path) const { return scene.Ui(path); }
    ButtonScene scene;
};

// A null object counts as not shown. EXPECT_FALSE(Shown(x)) therefore holds for a missing object
// as well as a hidden one; where the difference matters, assert that the object exists first.
bool Shown(const engine::GameObject* object)
{
    return object && object->IsActiveInHierarchy();
}
bool Shown(const engine::Ref<engine::GameObject>& object)
{
    return Shown(object.Get());
}
template <class T>
bool Shown(const engine::Ref<T>& component)
{
    // Only the owning object's activity counts, not whether the component can be used: a repair
    // button that is greyed out is still shown.
    return component && Shown(component->GetGameObject());
}

// Each row changes one condition around the same two species. A video must be ready, no tutorial
// running, the game in the Home state and the slot occupied before any offer appears; the level
// then decides between upgrade and evolve.
TEST(CaptureButtonCases, OffersOfUpgradeEvolveAndUltimate)
{
    struct Case {
        const char* name;
        Capture slot;
        bool videoReady;
        bool tutorial;
        GameStates state;
        const char* offer;  // "upgrade", an evolve label, or "" for none
    };
    // Builds the record of slot 1 for a row. For species 5, at(5, 7, 2) is level 7 with two
    // ultimate steps taken and gives the label 进化2/3; adding the ultimate flag removes the offer.
    auto at = [](int monsterId, int level, int times = 0, bool ultimate = false) {
        Capture c = Slot(1, monsterId);
        c.Level = level;
        c.UltimateRequiredTimes = times;
        c.Ultimate = ultimate;
        return c;
    };
    const Case cases[] = {
        {"a form that evolves, below its upgrade limit", at(4, 2), true, false, GameStates::Home, "upgrade"},
        {"a form that evolves, at its upgrade limit", at(4, 3), true, false, GameStates::Home, "进化"},
        {"a final form below its limit", at(5, 4), true, false, GameStates::Home, "upgrade"},
        {"a final form at its limit counts the ultimate steps", at(5, 5), true, false, GameStates::Home, "进化0/3"},
        {"two ultimate steps taken", at(5, 7, 2), true, false, GameStates::Home, "进化2/3"},
        {"an ultimate monster is offered nothing", at(5, 7, 3, true), true, false, GameStates::Home, ""},
        {"no video ready", at(4, 2), false, false, GameStates::Home, ""},
        {"a tutorial is running", at(4, 2), true, true, GameStates::Home, ""},
        {"in a level", at(4, 2), true, false, GameStates::Playing, ""},
        {"an empty slot", Slot(1), true, false, GameStates::Home, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonScene s;
        s.SetReady(SDKManager::Vi_Evolute, c.videoReady);
        s.Boot({c.slot});
        // The scene may have no tutorial manager. The flag is then left alone, which suits the
        // rows that want no tutorial.
        if (TutoManager* tutorial = TutoManager::Instance()) tutorial->IsTutoing = c.tutorial;
        s.game->SetState(c.state);
        s.Step();
        BtCaptureCube* bar = s.BarButton(0);
        // Copied into a string so that the comparisons below go by content; comparing the char
        // pointers with == would compare addresses.
        const std::string offer = c.offer;
        EXPECT_EQ(Shown(bar->bannerUpgrade), offer == "upgrade");
        // The two banners exclude each other: a row expects the upgrade banner, the evolve banner
        // with its label, or neither.
        EXPECT_EQ(Shown(bar->bannerEvolve), !offer.empty() && offer != "upgrade");
        if (Shown(bar->bannerEvolve)) {
            EXPECT_EQ(bar->tEvolve->GetText(), offer);
        }
    }
}

TEST_F(CaptureButtonsTest, UltimateStepsOneVideoEach)
{
    // Level 5 is the limit of species 5, so the counter starts at 0/3 and each finished video
    // moves it by one: 1/3, 2/3, then the ultimate form in place of 3/3.
    Capture slot = Slot(1, 5);
    slot.Level = 5;
    scene.SetReady(SDKManager::Vi_Evolute, true);
    scene.Boot({slot});
    scene.game->SetState(GameStates::Home);
    scene.Step();
    BtCaptureCube* bar = scene.BarButton(0);
    for (const char* label : {"进化1/3", "进化2/3"}) {
        Click(bar->bEnvolve->GetGameObject());
        scene.FinishAds();
        EXPECT_EQ(bar->tEvolve->GetText(), label);
    }
    EXPECT_FALSE(scene.captures->IsUltimate(1));
    // The third video reaches the ultimate form; without a growth stage in this scene the offers
    // are decided again at once.
    Click(bar->bEnvolve->GetGameObject());
    scene.FinishAds();
    EXPECT_TRUE(scene.captures->IsUltimate(1));
    EXPECT_FALSE(Shown(bar->bannerEvolve));
    EXPECT_FALSE(Shown(bar->bannerUpgrade));
    EXPECT_EQ(scene.Shows(SDKManager::Vi_Evolute), 3);
    // The flag must reach the saved record too, not just the live slot, or the form would be lost
    // on the next load.
    EXPECT_EQ(scene.Saved()[0]["Ultimate"], true);
}

// Slot 1 is at level 1 and gets the upgrade offer; slot 2 is at level 3, the limit of species 4,
// and gets the evolve offer. Both run first with a video closed early, then with one played
// through.
TEST_F(CaptureButtonsTest, UpgradeAndEvolveAskForAVideoFirst)
{
    Capture young = Slot(1, 4);
    Capture grown = Slot(2, 4);
    grown.Level = 3;
    scene.SetReady(SDKManager::Vi_Evolute, true);
    scene.Boot({young, grown});
    scene.game->SetState(GameStates::Home);
    scene.Step();

    // The result stays set until it is changed, so it covers both clicks that follow.
    scene.SetResult(SDKManager::Vi_Evolute, platform::AdResult::NotReady);  // closed before its end
    Click(scene.BarButton(0)->bUpgrade->GetGameObject());
    scene.FinishAds();
    Click(scene.BarButton(1)->bEnvolve->GetGameObject());
    scene.FinishAds();
    EXPECT_EQ(scene.captures->GetLevel(1), 1) << "a skipped video gives nothing";
    EXPECT_EQ(scene.captures->GetCapture(2)->MonsterId, 4);

    scene.SetResult(SDKManager::Vi_Evolute, platform::AdResult::Success);
    Click(scene.BarButton(0)->bUpgrade->GetGameObject());
    EXPECT_EQ(scene.captures->GetLevel(1), 1) << "nothing before the video has played";
    scene.FinishAds();
    EXPECT_EQ(scene.captures->GetLevel(1), 2) << "without a growth stage the level rises at once";
    Click(scene.BarButton(1)->bEnvolve->GetGameObject());
    scene.FinishAds();
    // Two videos closed early and two played through: a show is counted whatever its result.
    EXPECT_EQ(scene.Shows(SDKManager::Vi_Evolute), 4);
}

// The dialog shows damage as the full life minus the life left, before and after. A normal cube
// holds 3 and a super cube 5, so a normal cube with life 1 reads 2/3->3/3 and breaks when the
// monster is let go.
TEST(CaptureButtonCases, LettingGoCostsOneCaptureLife)
{
    struct Case {
        int type;
        int life;
        const char* tips;
        bool repairShown;
    };
    const Case cases[] = {
        {0, 3, "精灵舱损坏度<color=red>0/3</color>-><color=red>1/3</color>", false},
        {0, 1, "精灵舱损坏度<color=red>2/3</color>-><color=red>3/3</color>", true},
        {1, 5, "精灵舱损坏度<color=red>0/5</color>-><color=red>1/5</color>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tips);
        ButtonScene s;
        // The second slot is an empty normal one, so the count starts at 1. The first row raises
        // it to 2; the broken cube and the super cube leave it at 1.
        s.Boot({Slot(1, 4, c.life, c.type), Slot(2)});
        s.game->SetState(GameStates::Home);
        s.Step();
        const std::string emptyBefore = s.EmptyCube()->txtNums->GetText();

        s.Click(s.Ui("MonsterInventory/staticCaptureCubes0/bDel"));
        ASSERT_TRUE(s.tips->IsDisplayed());
        EXPECT_EQ(s.tips->tTips->GetText(), c.tips);
        s.Click(s.Ui("FreeCaptiveTips/bYes"));

        EXPECT_FALSE(s.tips->IsDisplayed());
        const std::shared_ptr<Capture> slot = s.captures->GetCapture(1);
        EXPECT_EQ(slot->MonsterId, -1);
        EXPECT_EQ(slot->Life, c.life - 1);
        EXPECT_EQ(s.Saved()[0]["Life"], c.life - 1);
        EXPECT_EQ(Shown(s.BarButton(0)->bRepair), c.repairShown);
        EXPECT_FALSE(Shown(s.BarButton(0)->bDel)) << "nothing left to let go";
        // The kind shown is normal: a normal slot left unbroken is one more empty cube.
        const bool counted = c.type == 0 && !c.repairShown;
        EXPECT_EQ(s.EmptyCube()->txtNums->GetText(), std::to_string(std::stoi(emptyBefore) + (counted ? 1 : 0)));
    }
}

// Answering no must leave both the monster and the life of 3 as they were: opening the dialog
// costs nothing by itself.
TEST_F(CaptureButtonsTest, DecliningTheLetGoKeepsTheMonster)
{
    scene.Boot({Slot(1, 4)});
    scene.game->SetState(GameStates::Home);
    scene.Step();
    Click(Ui("MonsterInventory/staticCaptureCubes0/bDel"));
    Click(Ui("FreeCaptiveTips/bNo"));
    EXPECT_FALSE(scene.tips->IsDisplayed());
    EXPECT_EQ(scene.captures->GetCapture(1)->MonsterId, 4);
    EXPECT_EQ(scene.captures->GetCapture(1)->Life, 3);
}

TEST(CaptureButtonCases, RepairOfABrokenCube)
{
    for (const bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "video ready" : "no video");
        ButtonScene s;
        s.SetReady(SDKManager::Vi_RepairCapture, ready);
        // Slot 1 is a normal cube at life 0, slot 2 a super cube at -1. A life below zero is
        // broken too, and repair sets the full value rather than adding to it: -1 becomes 5, not
        // 4.
        s.Boot({Slot(1, -1, 0), Slot(2, -1, -1, 1)});
        s.game->SetState(GameStates::Home);
        s.Step();
        BtCaptureCube* broken = s.BarButton(0);
        ASSERT_TRUE(Shown(broken->bRepair));
        EXPECT_EQ(Shown(broken->repairBanner), ready);
        EXPECT_EQ(broken->bRepair->interactable, ready);
        // Neither slot counts here, the first being broken and the second super. After the repairs
        // the count is 1, as the super cube is still not of the kind shown.
        EXPECT_EQ(s.EmptyCube()->txtNums->GetText(), "0");

        // Clicked in both rows. Without a video the button is not interactable, so the click and
        // the FinishAds after it must change nothing.
        s.Click(broken->bRepair->GetGameObject());
        EXPECT_EQ(s.captures->GetCapture(1)->Life, 0) << "nothing before the video has played";
        s.FinishAds();
        s.Click(s.BarButton(1)->bRepair->GetGameObject());
        s.FinishAds();
        EXPECT_EQ(s.captures->GetCapture(1)->Life, ready ? 3 : 0);
        EXPECT_EQ(s.captures->GetCapture(2)->Life, ready ? 5 : -1) << "a super cube is repaired to 5";
        EXPECT_EQ(Shown(broken->bRepair), !ready);
        EXPECT_EQ(s.EmptyCube()->txtNums->GetText(), ready ? "1" : "0");
    }
}

// An occupied slot and a broken one are left out of the counts. Of the five slots, 2 and 5 are
// empty normal cubes and 4 an empty super one, so the button reads 2, then 1 after the switch.
TEST_F(CaptureButtonsTest, EmptyCubeCountsOfEachKind)
{
    scene.Boot({Slot(1, 4), Slot(2), Slot(3, -1, 0), Slot(4, -1, 5, 1), Slot(5)});
    BEmptyCaptureCube* empty = scene.EmptyCube();
    EXPECT_EQ(empty->txtNums->GetText(), "2");
    EXPECT_TRUE(empty->btnClick->interactable);
    EXPECT_EQ(empty->icon->sprite, empty->spNormal);

    Click(empty->btnSwitch->GetGameObject());
    EXPECT_TRUE(BEmptyCaptureCube::IsSuper);
    EXPECT_EQ(empty->txtNums->GetText(), "1");
    EXPECT_EQ(empty->icon->sprite, empty->spSuper);

    scene.captures->UpgradeCapture(2);  // no event: the count is refreshed by the next one
    BtCaptureCube::EmptyCaptureCubeInvoke.Invoke();
    EXPECT_EQ(empty->txtNums->GetText(), "2");

    // The first argument is the slot id, the second the species. Filling slots 4 and 2 uses up
    // both super cubes, since slot 2 has just been upgraded, and the count falls from 2 to 0.
    scene.captures->ContainMonster(4, scene.GetSpecies(4));
    scene.captures->ContainMonster(2, scene.GetSpecies(4));
    BtCaptureCube::EmptyCaptureCubeInvoke.Invoke();
    EXPECT_EQ(empty->txtNums->GetText(), "0");
    EXPECT_FALSE(empty->btnClick->interactable);
    scene.game->SetState(GameStates::Playing);
    // Called directly because the button is disabled and a click would not get this far. The
    // action itself must also cope with having no cube to pick.
    empty->MonsterAction();
    EXPECT_EQ(scene.captures->CurCapture, nullptr) << "no empty cube of the kind: nothing is picked";
}

TEST_F(CaptureButtonsTest, PickingAnEmptySuperSlotSwitchesTheEmptyCubeButton)
{
    scene.Boot({Slot(1), Slot(2, -1, 5, 1)});
    scene.game->SetState(GameStates::Playing);
    scene.Step();
    BEmptyCaptureCube* empty = scene.EmptyCube();
    // The kind is a static flag rather than part of one button, so its starting value is checked
    // first. If it were already super, the click below would prove nothing.
    ASSERT_FALSE(BEmptyCaptureCube::IsSuper);
    // BarButton counts places from 0, while GetCapture and GetBtCaptureCube take slot ids from 1.
    // The second place in the bar is therefore slot 2.
    Click(scene.BarButton(1)->GetGameObject());
    EXPECT_TRUE(BEmptyCaptureCube::IsSuper);
    EXPECT_TRUE(empty->outline->IsEnabled());
    EXPECT_EQ(empty->txtNums->GetText(), "1");
    EXPECT_EQ(scene.captures->CurCapture, scene.captures->GetCapture(2));
    EXPECT_TRUE(scene.BarButton(1)->_outline->IsEnabled());
    EXPECT_FALSE(scene.BarButton(0)->_outline->IsEnabled());
    EXPECT_TRUE(scene.panel->GetBtCaptureCube(2)->_outline->IsEnabled()) << "the panel's button of the slot too";
}

TEST_F(CaptureButtonsTest, ExtraSlotForAVideo)
{
    scene.SetReady(SDKManager::Vi_AddSlot, true);
    scene.Boot({Slot(1, 4)});
    engine::GameObject* unlock = Ui("MonsterInventory/BtUnlockSlot");
    // This button is shown and hidden by its scale, not by its active state, so Shown would not
    // tell the two apart.
    EXPECT_FLOAT_EQ(unlock->GetTransform().GetLocalScale().x, BtUnlockSlot::ShownScale);
    Click(unlock);
    scene.FinishAds();
    // Fatal on purpose, as the lines below dereference the added slot.
    ASSERT_EQ(scene.captures->CaptureCount(), 2);
    const std::shared_ptr<Capture> added = scene.captures->GetCapture(2);
    EXPECT_EQ(added->Type, 0);
    EXPECT_EQ(added->Life, 3);
    EXPECT_NE(Ui("MenuAllCaptures/BtCaptureCube2"), nullptr) << "the panel grows by one button";
    EXPECT_EQ(scene.BarButton(1)->capture, added) << "and the bar shows it";
    EXPECT_EQ(scene.EmptyCube()->txtNums->GetText(), "1");

    // The test variant only exists in the test packages, and adds a super slot (its achievement report
    // is held by the achievements' tests on the shipped scene).
    for (const bool testPackage : {false, true}) {
        scene.sdk->SetConfigValue("PackageMode", testPackage ? "3" : "0");  // cheat, or an ordinary package
        engine::GameObject* object = scene.engine.GetScene().CreateGameObject("BtUnlockSlotTest", scene.canvas);
        // Kept inactive while it is put together, so that isTest is already set when the object
        // wakes. Activating it is what makes the component check the package and hide itself in an
        // ordinary one, as the check right after shows without a frame in between.
        object->SetActive(false);
        object->AddComponent<engine::RectTransform>();
        object->AddComponent<engine::Image>();
        auto* button = object->AddComponent<engine::Button>();
        auto* test = object->AddComponent<BtUnlockSlot>();
        test->isTest = true;
        object->SetActive(true);
        EXPECT_EQ(object->IsActiveSelf(), testPackage);
        if (!testPackage) continue;
        // Invokes the listeners directly, so it does not matter where this unplaced button lies on
        // the screen. The ordinary package ran first and added nothing, which is why the new slot
        // has id 3.
        button->onClick.Invoke();
        scene.FinishAds();
        EXPECT_EQ(scene.captures->GetCapture(3)->Type, 1);
        EXPECT_EQ(scene.captures->GetCapture(3)->Life, 5);
    }
}

// No readiness is set for the extra-slot video, so the button is scaled down to 0.
TEST_F(CaptureButtonsTest, ExtraSlotHiddenWithoutAVideo)
{
    scene.Boot({Slot(1)});
    EXPECT_FLOAT_EQ(Ui("MonsterInventory/BtUnlockSlot")->GetTransform().GetLocalScale().x, 0.0f);
}

// Seven slots against five bar buttons: the bar shows the first five in the panel's order. Slot 1
// is made super so that the reorder also has to change how the first button looks.
TEST_F(CaptureButtonsTest, SlotBarFollowsThePanelOrder)
{
    std::vector<Capture> saved;
    for (int id = 1; id <= 7; ++id) saved.push_back(Slot(id));
    saved[0].Type = 1;
    scene.SetReady(SDKManager::Int_ShrinkCaptures, true);
    scene.Boot(saved);
    scene.game->SetState(GameStates::Home);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(scene.BarButton(i)->capture->Id, i + 1);
    EXPECT_TRUE(Shown(scene.BarButton(0)->objSuperCapture));

    // Opened and closed without a drag: nothing changes, no interstitial.
    scene.panel->Display();
    scene.Step(12);  // the panel has risen (0.3 s)
    Click(Ui("MenuAllCaptures/btnShrink"));
    EXPECT_EQ(scene.Shows(SDKManager::Int_ShrinkCaptures), 0);

    // Slot 2 dragged onto the first place: the order is the slots' once the panel closes, with an
    // interstitial (on this channel the one meant for channels that are not "oppo").
    scene.panel->Display();
    scene.Step(12);
    scene.LongPressDrag(Ui("MenuAllCaptures/BtCaptureCube2"), Ui("MenuAllCaptures/BtCaptureCube1"));
    EXPECT_TRUE(ScrollDragItem::IsDirty);
    // The drag changes only the panel and raises IsDirty. Closing the panel sorts and saves, and
    // the earlier close without a drag shows that an unset flag skips the interstitial.
    EXPECT_EQ(scene.Saved()[0]["Id"], 1) << "not applied while the panel is open";
    Click(Ui("MenuAllCaptures/btnShrink"));
    EXPECT_FALSE(scene.panel->IsDisplayed());
    EXPECT_EQ(scene.Shows(SDKManager::Int_ShrinkCaptures), 1);
    EXPECT_FALSE(ScrollDragItem::IsDirty) << "cleared once sorted";
    scene.FinishAds();
    EXPECT_EQ(scene.BarButton(0)->capture->Id, 2);
    EXPECT_EQ(scene.BarButton(1)->capture->Id, 1);
    EXPECT_TRUE(Shown(scene.BarButton(0)->objNormalCapture)) << "a super slot replaced by a normal one looks normal";
    const std::vector<int> order = {2, 1, 3, 4, 5, 6, 7};
    // Moving slot 2 to the front shifts the others back without swapping further places. The saved
    // list is in the new order and Sort counts from 1, so slot 2 is stored first with Sort 1.
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(scene.Saved()[i]["Id"], order[i]);
        EXPECT_EQ(scene.Saved()[i]["Sort"], static_cast<int>(i) + 1);
    }
}

TEST_F(CaptureButtonsTest, FewerSlotsThanBarButtonsHideTheRest)
{
    scene.Boot({Slot(1), Slot(2)});
    EXPECT_TRUE(Shown(scene.BarButton(1)->GetGameObject()));
    EXPECT_FALSE(Shown(scene.BarButton(2)->GetGameObject()));
}

TEST_F(CaptureButtonsTest, WorkingOrKnockedOutMonstersCannotBePicked)
{
    // Three slots of the same species differ only in their condition: free, working and knocked
    // out. The reason for a greyed button is thus the condition and not the monster.
    Capture working = Slot(2, 4);
    working.WorkingType = WorkingType::Food;
    scene.Boot({Slot(1, 4), working, Slot(3, 4)});
    scene.game->SetState(GameStates::Playing);
    // The knock-out is reported to the panel, yet the bar button must show it too. The step lets
    // the buttons work out again whether they can be pressed.
    scene.panel->KoMonster(scene.captures->GetCapture(3));
    scene.Step();
    EXPECT_TRUE(scene.BarButton(0)->bAction->interactable);
    EXPECT_FALSE(scene.BarButton(1)->bAction->interactable) << "working";
    EXPECT_FALSE(scene.BarButton(2)->bAction->interactable) << "knocked out";
    EXPECT_TRUE(Shown(scene.BarButton(2)->koSprite));
    scene.player->state = Player::States::ChangingItem;
    scene.Step();
    EXPECT_FALSE(scene.BarButton(0)->bAction->interactable) << "grey while an item comes to hand";
}

// Each occupied slot's button, in the bar and in the collection panel, shows its monster's hunger:
// one lit pip a point up to a full cube's 8, in a colour that warns as it runs low. It follows
// every change: the ones announced by the hunger event (a release, feeding) and the home land's,
// which change the record quietly.
TEST_F(CaptureButtonsTest, SlotButtonsShowTheirMonstersHunger)
{
    scene.Boot({Slot(1, 4), Slot(2)});
    scene.game->SetState(GameStates::Home);
    scene.panel->Display();
    scene.Step(12);
    const std::shared_ptr<Capture> slot = scene.captures->GetCapture(1);
    BtCaptureCube* bar = scene.BarButton(0);
    const engine::GameObject* inPanel = Ui("MenuAllCaptures/BtCaptureCube1");
    ASSERT_NE(inPanel, nullptr);
    BtCaptureCube* panelButton = inPanel->GetComponent<BtCaptureCube>();
    ASSERT_EQ(panelButton->capture, slot);
    EXPECT_FALSE(Shown(scene.BarButton(1)->objHunger)) << "an empty slot has no hunger";

    // The lit pips of a button, checking that they are of `color`.
    const auto lit = [](const BtCaptureCube& button, const engine::Color& color) {
        // The fill is a fraction of the pip row: hunger 3 fills 0.375, and 0.375 * 8 gives 3 pips.
        // A fill that is not a whole number of pips fails, so the rounding below cannot hide it.
        const engine::Image& fill = *button.hungerFill;
        EXPECT_EQ(fill.type, engine::Image::Type::Filled);
        const float pips = fill.fillAmount * BtCaptureCube::HungerPipCount;
        EXPECT_FLOAT_EQ(pips, std::round(pips)) << "whole pips";
        // With no pip lit there is no colour to see, so the colour given for hunger 0 is not
        // compared.
        if (pips > 0) {
            EXPECT_EQ(fill.color, color);
        }
        return static_cast<int>(std::lround(pips));
    };
    struct Case {
        int hunger;  // set on the record, as the home land does
        int lit;
        engine::Color color;
    };
    // The rows sit on both sides of each colour change: 4 and up is fed, 3 and 2 are low, 1 is
    // starving. Values above 8 light 8 pips.
    const Case cases[] = {
        {Capture::UnsetHunger, 8, BtCaptureCube::HungerPipFed},  // never set: a full cube
        {12, 8, BtCaptureCube::HungerPipFed},                    // fed beyond a full cube
        {4, 4, BtCaptureCube::HungerPipFed},
        {3, 3, BtCaptureCube::HungerPipLow},
        {2, 2, BtCaptureCube::HungerPipLow},
        {1, 1, BtCaptureCube::HungerPipStarving},
        {0, 0, BtCaptureCube::HungerPipStarving},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hunger);
        // Written straight to the record, so no hunger event is raised. One frame must be enough
        // for both buttons to notice the change.
        slot->Hunger = c.hunger;
        scene.Step();
        EXPECT_TRUE(Shown(bar->objHunger));
        EXPECT_TRUE(Shown(panelButton->objHunger));
        EXPECT_EQ(lit(*bar, c.color), c.lit);
        EXPECT_EQ(lit(*panelButton, c.color), c.lit);
        EXPECT_EQ(slot->Hunger, c.hunger) << "showing the hunger does not change it";
    }

    // The last row left the hunger at 0, so adding 5 lights 5 pips and consuming 3 leaves 2.
    // Reordering the rows above would change these numbers.
    scene.captures->AddHungerValue(1, 5);
    scene.Step();
    EXPECT_EQ(lit(*bar, BtCaptureCube::HungerPipFed), 5);
    scene.captures->ConsumeHungerValue(1, 3);
    scene.Step();
    EXPECT_EQ(lit(*bar, BtCaptureCube::HungerPipLow), 2);
    EXPECT_EQ(lit(*panelButton, BtCaptureCube::HungerPipLow), 2);
}

TEST_F(CaptureButtonsTest, UnknownSpeciesShowsAnEmptyCube)
{
    // Read before Boot, because the bad id may be logged while the slots load. Comparing with this
    // starting count ignores errors logged earlier in the run.
    std::size_t errors = engine::log::GetCount(engine::log::Level::Error);
    // -1 marks an empty slot, so -7 is neither empty nor a species. Both slots must still draw the
    // cube, without its top or a monster sprite.
    scene.Boot({Slot(1, -7), Slot(2, 99)});  // 99: no template answers for it here
    scene.game->SetState(GameStates::Home);
    scene.Step(2);
    for (int i = 0; i < 2; ++i) {
        BtCaptureCube* bar = scene.BarButton(i);
        EXPECT_TRUE(Shown(bar->captureCubeImg));
        EXPECT_FALSE(Shown(bar->captureCubeTop));
        EXPECT_FALSE(Shown(bar->iMonsterSprite));
    }
    EXPECT_GT(engine::log::GetCount(engine::log::Level::Error), errors) << "the negative id is logged";
}

// The per-level bookkeeping of the panel, driven by the real release of a capture cube: the first
// release of a level sets the hit points, damage lowers them, later releases keep them, and the
// end of the level forgets them.
TEST_F(CaptureButtonsTest, HitPointsPersistAcrossReleasesWithinALevel)
{
    scene.GetSpecies(4)->hp = 40;
    scene.Boot({Slot(1, 4)});
    engine::Scene& world = scene.engine.GetScene();
    const std::shared_ptr<Capture> slot = scene.captures->GetCapture(1);
    BtCaptureCube* button = scene.panel->GetBtCaptureCube(1);

    // Goes through the real capture cube, so the hit points are set or restored by the same steps
    // as in play. Spawning registers the monster for slot 1, which is where the result is read
    // from; null means that nothing was spawned.
    auto release = [&]() -> Monster* {
        engine::GameObject* cubeObject = world.CreateGameObject("CaptureCube");
        auto* cube = cubeObject->AddComponent<CaptureCube>();
        cube->SetCaptureId(1);
        cube->SetMonsterToSpawn(scene.GetSpecies(4), 1);
        cube->SpawnMonster();
        return scene.captures->GetInitialMonster(1);
    };

    Monster* first = release();
    ASSERT_NE(first, nullptr);
    // Taken from the first monster rather than assumed to be 40, so the test does not depend on
    // how a monster's hit points follow from its species.
    const float full = first->maxHp;
    EXPECT_FLOAT_EQ(first->hp, full);
    EXPECT_FLOAT_EQ(button->CurMonsterHp, full);
    first->TakeDamage(10);
    EXPECT_FLOAT_EQ(button->CurMonsterHp, full - 10);
    scene.captures->InitialMonster(1, nullptr);  // recalled into its cube
    scene.Step();

    Monster* second = release();
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->maxHp, full);
    EXPECT_FLOAT_EQ(second->hp, full - 10) << "a monster thrown again keeps its wounds";
    // Hurt once more before the reset, so the slot holds full - 15. The third release can only be
    // at full health if the reset dropped the stored value.
    second->TakeDamage(5);
    scene.captures->InitialMonster(1, nullptr);
    scene.Step();

    scene.panel->ResetCube(slot);  // the level's map goes
    EXPECT_FALSE(button->HasInitHp);
    Monster* third = release();
    ASSERT_NE(third, nullptr);
    EXPECT_FLOAT_EQ(third->hp, full) << "a new level starts at full health";
}

TEST_F(CaptureButtonsTest, KnockOutCostsFavorUntilTheLevelEnds)
{
    scene.Boot({Slot(1, 4)});
    const std::shared_ptr<Capture> slot = scene.captures->GetCapture(1);
    scene.panel->InitHp(slot, 30);
    // The first value of a level wins: this second call is ignored, and the button keeps 30 rather
    // than 50.
    scene.panel->InitHp(slot, 50);
    scene.panel->TakeDamage(nullptr, 5);  // a wild monster's hit: no slot, nothing to do
    EXPECT_FLOAT_EQ(scene.panel->GetBtCaptureCube(1)->CurMonsterHp, 30);

    scene.panel->KoMonster(slot);
    EXPECT_EQ(slot->MonsterLife, 2);
    // No frame has passed since the knock-out, so the lost favor is saved at once.
    EXPECT_EQ(scene.Saved()[0]["MonsterLife"], 2);
    EXPECT_TRUE(scene.panel->GetBtCaptureCube(1)->isMonsterKo);
    EXPECT_TRUE(scene.BarButton(0)->isMonsterKo);

    // Ending the level clears the knock-out mark on both the panel's and the bar's button, but not
    // the favor, which belongs to the saved record.
    scene.panel->ResetCube(slot);
    EXPECT_FALSE(scene.panel->GetBtCaptureCube(1)->isMonsterKo);
    EXPECT_FALSE(scene.BarButton(0)->isMonsterKo);
    EXPECT_EQ(slot->MonsterLife, 2) << "the favor lost stays lost";
}

TEST_F(CaptureButtonsTest, CollectionQueries)
{
    // Slots 2 and 4 both have no favor left, but 4 holds an unknown species, so only slot 2 is
    // returned for a prompt.
    Capture sad = Slot(2, 5);
    sad.MonsterLife = 0;
    Capture unknown = Slot(4, 99);
    unknown.MonsterLife = 0;
    scene.Boot({Slot(1, 4), sad, Slot(3), unknown, Slot(5, 4)});
    EXPECT_TRUE(scene.panel->HasMonster("烈焰鼠"));
    EXPECT_FALSE(scene.panel->HasMonster("水泡龟"));
    const auto favorless = scene.panel->GetFavorZeroCaptures();
    ASSERT_EQ(favorless.size(), 1u) << "empty slots and unknown species are never prompted";
    EXPECT_EQ(favorless[0]->Id, 2);
    EXPECT_EQ(scene.panel->GetHeadCaptures(2).size(), 2u);
    // Asking for more than there are returns the five slots that exist.
    EXPECT_EQ(scene.panel->GetHeadCaptures(9).size(), 5u);

    // The trader's pick: never the last monster slot in slot order when there are two or more.
    std::set<int> picked;
    // Slots 1, 2, 4 and 5 hold monsters; 5 is the last of them and is never picked, and slot 3 is
    // empty. With 200 draws over three candidates, missing one by chance is practically ruled out,
    // so the exact set can be compared.
    for (int i = 0; i < 200; ++i) picked.insert(scene.panel->SelectRandomMonsterInInventory()->Id);
    EXPECT_EQ(picked, (std::set<int>{1, 2, 4}));
}

}  // namespace
