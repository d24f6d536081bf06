#include <gtest/gtest.h>

#include "game/monsters/AMonsterBehaviour.h"
#include "MonsterFixture.h"

namespace monsters_test {
namespace {

using TargetingTest = MonsterFixture;

GameObject* TargetOf(const Monster* monster)
{
    return monster->aMonsterBehaviour->target();
}

TEST_F(TargetingTest, AlliesGoForTheNearestEnemyAndEnemiesForAnAllyOrElseThePlayer)
{
    Boot({{0, {0, 0, 8}}, {0, {3, 0, 14}}});
    Play();
    Step();
    const std::vector<Monster*> wilds = Wilds();
    ASSERT_EQ(wilds.size(), 2u);
    for (Monster* wild : wilds) {
        EXPECT_TRUE(wild->isEnemy);
        EXPECT_TRUE(wild->isActive);
        EXPECT_EQ(TargetOf(wild), player->GetGameObject()) << "no ally out: the player";
    }

    Monster* ally = Release(AddSlot(0)->Id, {1, 0, 4});
    ASSERT_NE(ally, nullptr);
    Step();
    EXPECT_FALSE(ally->isEnemy);
    EXPECT_EQ(TargetOf(ally), wilds[0]->GetGameObject()) << "the nearer enemy";
    for (Monster* wild : wilds) EXPECT_EQ(TargetOf(wild), ally->GetGameObject()) << "the activation retargets everyone";

    engine::Ref<Monster> gone = ally;
    ally->TakeDamage(1000);
    StepSeconds(0.5f);
    ASSERT_FALSE(gone) << "the knocked-out ally is destroyed after its shrink";
    for (Monster* wild : wilds) EXPECT_EQ(TargetOf(wild), player->GetGameObject()) << "the last ally gone";
}

TEST_F(TargetingTest, HitsTakenAndGivenRetargetAndTheHitGoesToTheNewTarget)
{
    Boot({{0, {0, 0, 8}}, {0, {4, 0, 8}}});
    Play();
    Monster* ally = Release(AddSlot(0)->Id, {1.5f, 0, 8});
    Step();
    const std::vector<Monster*> wilds = Wilds();
    Monster* near = wilds[0];
    Monster* far = wilds[1];
    // The minds are stopped so that the test alone decides who attacks; the calls stay the same.
    for (Monster* m : {ally, near, far}) m->aMonsterBehaviour->SetEnabled(false);
    ASSERT_EQ(TargetOf(ally), near->GetGameObject());

    far->GetGameObject()->GetTransform().SetPosition({1.5f, 0, 9});  // 1 away, nearer than `near`
    ally->TakeDamage(0);
    EXPECT_EQ(TargetOf(ally), far->GetGameObject()) << "a hit taken retargets";

    near->GetGameObject()->GetTransform().SetPosition({1.5f, 0, 8.5f});  // 0.5 away
    const float nearHp = near->hp, farHp = far->hp;
    ally->HitTarget();
    EXPECT_EQ(TargetOf(ally), near->GetGameObject()) << "a hit given retargets first";
    EXPECT_FLOAT_EQ(near->hp, nearHp - ally->damages) << "the hit lands on the new target";
    EXPECT_FLOAT_EQ(far->hp, farHp);
    EXPECT_EQ(TargetOf(near), ally->GetGameObject()) << "the victim turns to its attacker's side";
}

TEST_F(TargetingTest, AnEnemyReachingThePlayerLosesTheLevelOnlyWhilePlaying)
{
    Boot({{0, {0, 0, 5}}});  // within the player's rangeLose of 7.5
    Play();
    Monster* wild = Wilds().front();
    game->SetState(Game::States::Shop);
    ASSERT_EQ(TargetOf(wild), player->GetGameObject());
    wild->HitTarget();
    StepSeconds(1.0f);
    EXPECT_EQ(game->state(), Game::States::Shop) << "outside Playing a hit on the player does nothing";

    game->SetState(Game::States::Playing);
    // The monster's own cycle now: attack, lunge, HitTarget at the impact.
    EXPECT_GT(StepUntil([&] { return game->state() == Game::States::Lose; }, 2.0f), 0.0f);
}

class MovementTest : public MonsterFixture, public ::testing::WithParamInterface<int> {};

TEST_P(MovementTest, MonstersWalkToTheirTargetFromSavedLevelTwoOn)
{
    const int savedLevel = GetParam();
    Boot({{0, {0, 0, 16}}}, savedLevel);
    ASSERT_EQ(data->GetLevel(), savedLevel);
    Play();
    Monster* wild = Wilds().front();
    StepSeconds(0.2f);
    const float before = glm::length(PositionOf(wild));
    StepSeconds(1.5f);
    const float after = glm::length(PositionOf(wild));
    if (savedLevel == 1) {
        EXPECT_NEAR(after, before, 1e-3f) << "at level 1 nobody moves";
    } else {
        EXPECT_LT(after, before - 1.0f) << "it runs at the player";
    }
}

INSTANTIATE_TEST_SUITE_P(SavedLevels, MovementTest, ::testing::Values(1, 2));

}  // namespace
}  // namespace monsters_test
