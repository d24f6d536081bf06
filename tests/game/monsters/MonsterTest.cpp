#include <gtest/gtest.h>

#include "engine/render/BillboardRenderer.h"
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
    for (const Case c : {Case{3.0f, 3}, Case{3.5f, 4}, Case{1.0f, 1}}) {
        SCOPED_TRACE(c.hp);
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
    wild->TakeDamage(3);
    Step();
    wild->TakeDamage(3.5f);
    Step();
    EXPECT_EQ(utility->GetHapticCount(platform::HapticType::Soft), 1u);
    EXPECT_EQ(utility->GetHapticCount(platform::HapticType::Heavy), 1u);
    EXPECT_FLOAT_EQ(wild->hp, 10 - 6.5f);

    engine::Ref<Monster> ref = wild;
    wild->TakeDamage(100);
    EXPECT_LE(wild->hp, 0.0f);
    wild->TakeDamage(5);
    EXPECT_LE(wild->hp, 0.0f);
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
    const int favor = slot->MonsterLife;
    Monster* ally = Release(slot->Id, {0, 0, 5});
    Step();
    ally->TakeDamage(2);
    EXPECT_FLOAT_EQ(panel->GetBtCaptureCube(slot->Id)->CurMonsterHp, ally->maxHp - 2) << "the button follows the hits";
    ally->TakeDamage(1000);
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
    final->GetComponent<Monster>()->Evolve([&](Monster*) { ++finalCalls; }, Monster::Evolution::EVOLUTION_TIME);
    Monster* monster = first->GetComponent<Monster>();
    monster->CaptureIndex = slot->Id;
    monster->Evolve([&](Monster* m) { evolved = m; }, Monster::Evolution::EVOLUTION_TIME);
    engine::Ref<GameObject> old = first;

    StepSeconds(3.6f);
    EXPECT_FALSE(old->IsActiveSelf()) << "phase one ends with the old model hidden";
    EXPECT_TRUE(monster->evolutions.isEvolutionComplete);
    EXPECT_FALSE(monster->CancelEvolution()) << "too late to cancel";
    EXPECT_EQ(evolved, nullptr);
    StepSeconds(3.6f);
    ASSERT_NE(evolved, nullptr);
    EXPECT_EQ(evolved->monsterId, 1);
    EXPECT_EQ(evolved->CaptureIndex, slot->Id);
    EXPECT_EQ(slot->MonsterId, 1) << "an ally's slot takes the new species";
    EXPECT_FALSE(evolved->aMonsterBehaviour->IsEnabled()) << "the new model stands idle";
    EXPECT_FALSE(old) << "the old model is destroyed";
    EXPECT_EQ(finalCalls, 0);
}

TEST_F(MonsterTest, NameLabelsShowTheQualityAndTheSlotsCustomName)
{
    std::vector<engine::Color> outlines;
    monsterLinks->showNameLabel = [&](Monster&, const std::string&, const engine::Color& outline) {
        outlines.push_back(outline);
    };
    Boot({{0, {0, 0, 8}}});
    ASSERT_EQ(outlines.size(), 1u) << "the marker labels its wild monster";
    EXPECT_EQ(Wilds().front()->GetShownName(), "野生·怪0");
    EXPECT_EQ(outlines.front(), engine::Color(1.0f, 42 / 255.0f, 122 / 255.0f, 1));

    const std::shared_ptr<Capture> named = AddSlot(0);
    captures->ChangeName(named->Id, "小火");
    EXPECT_EQ(Release(named->Id, {2, 0, 4})->GetShownName(), "普通·小火") << "a form that evolves, renamed";
    EXPECT_EQ(Release(AddSlot(1)->Id, {4, 0, 4})->GetShownName(), "稀有·怪1") << "a final form";
    EXPECT_EQ(Release(AddSlot(2)->Id, {6, 0, 4})->GetShownName(), "超神·怪2") << "a legendary monster";
}

}  // namespace
}  // namespace monsters_test
