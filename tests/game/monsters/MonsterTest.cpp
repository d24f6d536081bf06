/*
 * Checks how monsters take damage, show their health, get knocked out, evolve and carry a name
 * label, on the fixture's small one-step map. A test gets its monsters from markers passed to Boot
 * (wild), from a capture slot through Release (allies), or by instantiating a catalogue template
 * directly. Changes are then observed after fixed frames of 1/30 s, and weak references tell when
 * an object has been destroyed. The label tests add a camera and a label canvas, which exist
 * before Boot creates the first monster.
 */
#include <gtest/gtest.h>

#include "engine/render/BillboardRenderer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/capture/MonsterName.h"
#include "game/capture/MonsterNameCanvas.h"
#include "game/monsters/AMonsterBehaviour.h"
#include "game/monsters/HpBar.h"
#include "MonsterFixture.h"

namespace monsters_test {
namespace {

using MonsterTest = MonsterFixture;

TEST_F(MonsterTest, TheHealthBarHasAMarkPerHitPointTheLastHidden)
{
    struct Case {
        float hp;
        int marks;
    };
    Boot({});
    // A started hit point counts as a whole mark: 3.5 gives 4. With 1 hit point the only mark is
    // also the last one, so none is visible.
    for (const Case c : {Case{3.0f, 3}, Case{3.5f, 4}, Case{1.0f, 1}}) {
        SCOPED_TRACE(c.hp);
        // Has to come before Instantiate, as the bar takes its number of marks from the copy's hit
        // points.
        catalogue[0]->GetComponent<Monster>()->hp = c.hp;  // the template's maximum
        GameObject* object = scene().Instantiate(*catalogue[0], game->map->GetGameObject());
        Monster* monster = object->GetComponent<Monster>();
        HpBar* bar = object->GetComponentInChildren<HpBar>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetMarkCount(), c.marks);
        GameObject* marks = object->FindDescendant("Marks");
        ASSERT_EQ(static_cast<int>(marks->GetChildCount()), c.marks);
        EXPECT_EQ(marks->GetChild(marks->GetChildCount() - 1)->GetTransform().GetLocalScale(), Vector3(0, 0, 0));
        if (c.marks > 1) {
            EXPECT_EQ(marks->GetChild(0)->GetTransform().GetLocalScale(), Vector3(1, 1, 1));
        }

        monster->BoostStats(&row, false, 3, 1, 1, 100, 1);
        Step();
        EXPECT_EQ(static_cast<int>(marks->GetChildCount()), c.marks) << "a boost does not add marks";
        // A quarter of the boosted maximum, so the expected fill of 0.25 holds whatever the boost
        // made of it.
        monster->SetHp(monster->maxHp / 4);
        Step();
        EXPECT_FLOAT_EQ(bar->GetFillBar()->fillAmount, 0.25f);
        EXPECT_EQ(bar->GetFillBar()->color, engine::Color(0, 1, 0, 1)) << "an ally's bar is green";
    }
}

TEST_F(MonsterTest, AHitAboveThreeShakesHardAndHitsAtZeroHitPointsAreIgnored)
{
    Boot({{0, {0, 0, 8}}});
    Monster* wild = Wilds().front();
    // Exactly 3 still counts as a soft hit and 3.5 as a heavy one, so the limit itself belongs to
    // the soft side. Together they take 6.5 of the 10 hit points.
    wild->TakeDamage(3);
    Step();
    wild->TakeDamage(3.5f);
    Step();
    EXPECT_EQ(utility->GetHapticCount(platform::HapticType::Soft), 1u);
    EXPECT_EQ(utility->GetHapticCount(platform::HapticType::Heavy), 1u);
    EXPECT_FLOAT_EQ(wild->hp, 10 - 6.5f);

    // Turns false once the monster is destroyed, which a raw pointer could not tell.
    engine::Ref<Monster> ref = wild;
    wild->TakeDamage(100);
    EXPECT_LE(wild->hp, 0.0f);
    // Lands while the dead monster is still shrinking, when its object exists but its hit points
    // are used up.
    wild->TakeDamage(5);
    EXPECT_LE(wild->hp, 0.0f);
    // Three frames, about halfway through the shrinking; the 0.2 s further down bring the total to
    // 0.3 s, past its end.
    StepSeconds(0.1f);
    EXPECT_TRUE(ref) << "it shrinks for 0.2 s before it goes";
    EXPECT_LT(wild->GetTransform().GetLocalScale().x, 1.0f);
    StepSeconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(MonsterTest, AKnockedOutAllyCostsItsSlotOneFavorAndMarksItsButton)
{
    Boot({});
    const std::shared_ptr<Capture> slot = AddSlot(0);
    // Taken before the fight, as the knockout lowers it by one.
    const int favor = slot->MonsterLife;
    Monster* ally = Release(slot->Id, {0, 0, 5});
    Step();
    ally->TakeDamage(2);
    EXPECT_FLOAT_EQ(panel->GetBtCaptureCube(slot->Id)->CurMonsterHp, ally->maxHp - 2) << "the button follows the hits";
    ally->TakeDamage(1000);
    // Longer than the 0.2 s a dead monster takes to shrink, so the ally is gone when its slot is
    // checked.
    StepSeconds(0.4f);
    EXPECT_EQ(captures->GetInitialMonster(slot->Id), nullptr);
    EXPECT_EQ(slot->MonsterLife, favor - 1);
    EXPECT_TRUE(panel->GetBtCaptureCube(slot->Id)->isMonsterKo);
}

TEST_F(MonsterTest, EvolutionReplacesTheModelAndTheSlotsSpeciesAfterSevenSecondsButNotOfAFinalForm)
{
    Boot({});
    const std::shared_ptr<Capture> slot = AddSlot(0);
    GameObject* first = scene().Instantiate(*catalogue[0], game->map->GetGameObject());
    GameObject* final = scene().Instantiate(*catalogue[1], game->map->GetGameObject());
    Step();
    Monster* evolved = nullptr;
    int finalCalls = 0;
    // Species 1 has no next form, so this callback must not run; its count is checked after the
    // other evolution has finished.
    final->GetComponent<Monster>()->Evolve([&](Monster*) { ++finalCalls; }, Monster::Evolution::EVOLUTION_TIME);
    Monster* monster = first->GetComponent<Monster>();
    // Links the model to the slot. It was instantiated from the template and not released from a
    // cube, so nothing else has set the index that the new model takes over and the slot's species
    // change depends on.
    monster->CaptureIndex = slot->Id;
    monster->Evolve([&](Monster* m) { evolved = m; }, Monster::Evolution::EVOLUTION_TIME);
    engine::Ref<GameObject> old = first;

    // Just past half of the seven seconds: the old model is hidden but not yet destroyed, and the
    // callback has not run.
    StepSeconds(3.6f);
    EXPECT_FALSE(old->IsActiveSelf()) << "phase one ends with the old model hidden";
    EXPECT_TRUE(monster->evolutions.isEvolutionComplete);
    EXPECT_FALSE(monster->CancelEvolution()) << "too late to cancel";
    EXPECT_EQ(evolved, nullptr);
    // Makes 7.2 s in all, so the second phase is over too.
    StepSeconds(3.6f);
    ASSERT_NE(evolved, nullptr);
    EXPECT_EQ(evolved->monsterId, 1);
    EXPECT_EQ(evolved->CaptureIndex, slot->Id);
    EXPECT_EQ(slot->MonsterId, 1) << "an ally's slot takes the new species";
    EXPECT_FALSE(evolved->aMonsterBehaviour->IsEnabled()) << "the new model stands idle";
    EXPECT_FALSE(old) << "the old model is destroyed";
    EXPECT_EQ(finalCalls, 0);
}

// The level with the label canvas, seen by a camera behind and above the trainer.
class MonsterLabelTest : public MonsterFixture {
protected:
    // The canvas is built last because it needs the camera, which stands at height 4 behind the
    // origin and looks 15 degrees down.
    MonsterLabelTest()
    {
        engine::UISystem::Options options;
        // The tests read texts and rectangles, for which no draw list is needed.
        options.buildDrawList = false;
        engine::UISystem::Install(engine, options);
        GameObject* eye = scene().CreateGameObject("Camera");
        eye->GetTransform().SetPosition({0, 4, -6});
        eye->GetTransform().SetEulerAngles({15, 0, 0});
        camera = eye->AddComponent<engine::Camera>();
        MonsterNameCanvas::Build(engine, *camera);
    }

    // The text the player reads over the monster: its label's element while shown, else empty.
    static std::string Shown(const Monster* monster)
    {
        // Tolerates a null monster, a missing label and a missing element, and answers empty for
        // each, so a test can ask at any moment of a living monster's life.
        const MonsterName* label = monster ? monster->GetMonsterName() : nullptr;
        const engine::RectTransform* element = label ? label->GetElement() : nullptr;
        if (!element || !element->GetGameObject()->IsActiveInHierarchy()) return {};
        return label->t_Name->GetText();
    }

    engine::Camera* camera = nullptr;
};

TEST_F(MonsterLabelTest, NameLabelsShowTheQualityAndTheSlotsCustomName)
{
    Boot({{0, {0, 0, 8}}});
    Monster* wild = Wilds().front();
    // Being wild decides the prefix here: the same species 0 gets another one when it comes from a
    // slot, as below.
    EXPECT_EQ(Shown(wild), "野生·怪0") << "the marker labels its wild monster";
    EXPECT_EQ(wild->GetMonsterName()->o_Outline->effectColor, engine::Color::FromRgba8(0xff2a7aff));

    const std::shared_ptr<Capture> named = AddSlot(0);
    // Renamed before the release, so the label has the custom name from the start; it replaces the
    // species' name and keeps the quality prefix.
    captures->ChangeName(named->Id, "小火");
    EXPECT_EQ(Shown(Release(named->Id, {2, 0, 4})), "普通·小火") << "a form that evolves, renamed";
    // Species 1 has an earlier form but no next one, which ranks it above species 0.
    EXPECT_EQ(Shown(Release(AddSlot(1)->Id, {4, 0, 4})), "稀有·怪1") << "a final form";
    Monster* legend = Release(AddSlot(2)->Id, {6, 0, 4});
    EXPECT_EQ(Shown(legend), "超神·怪2") << "a legendary monster";
    EXPECT_EQ(legend->GetMonsterName()->o_Outline->effectColor, engine::Color::FromRgba8(0xff0000ff));
}

// On screen the label stands over the health bar, and follows the monster as it moves.
TEST_F(MonsterLabelTest, TheLabelStandsAboveTheHealthBarAndFollows)
{
    Boot({{0, {0, 0, 8}}});
    Monster* wild = Wilds().front();
    Step();
    const auto barTop = [&] {
        const GameObject* bar = wild->GetGameObject()->Find("HpBar");
        // The top edge is found in world space and then projected, anew at each call, so it is
        // right after the monster has moved.
        const Vector3 top = bar->GetTransform().GetPosition() + Vector3(0, MonsterRig::BarHeight, 0);
        return camera->WorldToScreenPoint(top);
    };
    const auto labelRect = [&] { return wild->GetMonsterName()->GetElement()->GetScreenRect(); };
    // A positive depth means the point lies in front of the camera; behind it the screen positions
    // compared below would mean nothing.
    ASSERT_GT(barTop().z, 0.0f) << "the camera sees the monster";
    EXPECT_LT(labelRect().y + labelRect().height, barTop().y) << "the text's foot is above the bar (y down)";
    EXPECT_NEAR(labelRect().x + labelRect().width / 2, barTop().x, 0.5f) << "centred over the bar";

    // Off the camera's axis a vertical line leans on screen: over the bar within a few pixels, and
    // exactly where the label's own object projects.
    wild->GetTransform().SetPosition({3, 0, 8});
    // The label is placed during a frame, so it needs one after the move.
    Step();
    EXPECT_NEAR(labelRect().x + labelRect().width / 2, barTop().x, 3.0f);
    EXPECT_LT(labelRect().y + labelRect().height, barTop().y);
    const Vector3 foot = camera->WorldToScreenPoint(wild->GetMonsterName()->GetTransform().GetPosition());
    EXPECT_NEAR(labelRect().x + labelRect().width / 2, foot.x, 0.01f);
    EXPECT_NEAR(labelRect().y + labelRect().height, foot.y, 0.01f);
}

// What hides the label: HideName, an idle display model (its whole health bar hides), death. An
// idle model that keeps its name keeps the label.
TEST_F(MonsterLabelTest, HiddenIdleAndDeadMonstersShowNoLabel)
{
    // One monster for each case: HideName, SetIdle, SetIdleExceptName and death.
    Boot({{0, {0, 0, 8}}, {0, {3, 0, 8}}, {0, {-3, 0, 8}}, {0, {6, 0, 8}}});
    const std::vector<Monster*> wilds = Wilds();
    ASSERT_EQ(wilds.size(), 4u);
    // All four labels must be visible first, or an empty text later would prove nothing.
    for (Monster* wild : wilds) ASSERT_EQ(Shown(wild), "野生·怪0");

    wilds[0]->HideName();
    EXPECT_EQ(Shown(wilds[0]), "");
    wilds[1]->SetIdle();
    EXPECT_EQ(Shown(wilds[1]), "");
    wilds[2]->SetIdleExceptName();
    EXPECT_EQ(Shown(wilds[2]), "野生·怪0");

    // Fetched while the monster lives, since it can no longer be asked once it is destroyed.
    engine::Ref<engine::RectTransform> element = wilds[3]->GetMonsterName()->GetElement();
    wilds[3]->TakeDamage(1000);
    // Checked without a step in between, so the label must go within TakeDamage itself and not
    // with the end of the shrinking.
    EXPECT_EQ(Shown(wilds[3]), "") << "hidden from the first moment of its death";
    StepSeconds(0.5f);
    EXPECT_FALSE(element) << "the label's element is destroyed with the monster";
}

}  // namespace
}  // namespace monsters_test
