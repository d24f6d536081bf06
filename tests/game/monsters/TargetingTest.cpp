/*
 * Checks whom a monster targets, what makes it choose again, and what its hit does to the player.
 * Each test boots a map with wild monsters at chosen positions, starts play and reads the target
 * from the monster's behaviour after a release, a hit or a death. Where the monster's own
 * decisions would interfere, the behaviour is disabled and the test calls Attack, HitTarget or
 * TakeDamage itself. The last test measures whether a monster walks at all, which depends on the
 * saved level.
 */
#include <gtest/gtest.h>

#include "game/monsters/AMonsterBehaviour.h"
#include "MonsterFixture.h"

namespace monsters_test {
namespace {

using TargetingTest = MonsterFixture;

// Gives a game object because a target may be a monster or the player. It can be read while the
// behaviour is disabled, which the tests below rely on.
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

    // From (1, 0, 4) the wild placed at (0, 0, 8) is about 4.1 away and the one at (3, 0, 14)
    // about 10.2, so the first is the expected target.
    Monster* ally = Release(AddSlot(0)->Id, {1, 0, 4});
    ASSERT_NE(ally, nullptr);
    Step();
    EXPECT_FALSE(ally->isEnemy);
    EXPECT_EQ(TargetOf(ally), wilds[0]->GetGameObject()) << "the nearer enemy";
    for (Monster* wild : wilds) EXPECT_EQ(TargetOf(wild), ally->GetGameObject()) << "the activation retargets everyone";

    // The reference turns empty when the monster is destroyed, which a plain pointer could not
    // show.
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
    // Relies on Wilds() keeping the order given to Boot. The ally stands 1.5 from the first and
    // 2.5 from the second, and the assertion below confirms which one it starts on.
    Monster* near = wilds[0];
    Monster* far = wilds[1];
    // The minds are stopped so that the test alone decides who attacks; the calls stay the same.
    for (Monster* m : {ally, near, far}) m->aMonsterBehaviour->SetEnabled(false);
    ASSERT_EQ(TargetOf(ally), near->GetGameObject());

    far->GetGameObject()->GetTransform().SetPosition({1.5f, 0, 9});  // 1 away, nearer than `near`
    // Zero damage still counts as a hit taken, so the target changes without touching the ally's
    // hp.
    ally->TakeDamage(0);
    EXPECT_EQ(TargetOf(ally), far->GetGameObject()) << "a hit taken retargets";

    near->GetGameObject()->GetTransform().SetPosition({1.5f, 0, 8.5f});  // 0.5 away
    // Both values are kept because the ally still targets `far` when it strikes: if the hit were
    // dealt before retargeting, `far` would lose the hp instead of `near`.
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
    // The state changes before the hit while the target stays the player, so only the state can
    // account for the missing loss.
    game->SetState(Game::States::Shop);
    ASSERT_EQ(TargetOf(wild), player->GetGameObject());
    wild->HitTarget();
    // A loss can follow a hit with a delay, as the next test shows, so time must pass before the
    // unchanged state proves anything.
    StepSeconds(1.0f);
    EXPECT_EQ(game->state(), Game::States::Shop) << "outside Playing a hit on the player does nothing";

    game->SetState(Game::States::Playing);
    // The monster's own cycle now: attack, lunge, HitTarget at the impact.
    EXPECT_GT(StepUntil([&] { return game->state() == Game::States::Lose; }, 2.0f), 0.0f);
}

TEST_F(TargetingTest, AHitOnThePlayerFliesToHimBurstsOnHimAndThenTheLevelIsLost)
{
    // The test owns this template and the player only borrows it, so it must stay alive while
    // blows are flying.
    const std::unique_ptr<GameObject> strike = CombatEffects::BuildStrike();
    // The effects under the map whose names start with `name`, and where the first one is.
    auto effects = [&](const std::string& name, Vector3* at = nullptr) {
        // A name counts if it begins with `name`. The counter is raised before `at` is tested, so
        // calls without a position still count; `at` is written for the first match only and left
        // alone when there is none.
        int count = 0;
        for (const auto& child : game->map->GetGameObject()->GetChildren())
            if (child->GetName().rfind(name, 0) == 0 && count++ == 0 && at) *at = child->GetTransform().GetPosition();
        return count;
    };
    struct Case {
        const char* what;
        Game::States during;  // the state the game enters while the blow flies, or Playing
        Game::States end;
    };
    // Both cases run on the same map with the same monster, which is why each ends by checking
    // that the player is no longer struck.
    const Case cases[] = {
        {"the blow lands and the trainer falls", Game::States::Playing, Game::States::Lose},
        {"the level is won while the blow flies", Game::States::Win, Game::States::Win},
    };
    Boot({{0, {3, 0, 4}}});  // 5 m away, within the player's rangeLose of 7.5
    player->fxStrike = strike.get();
    Monster* wild = Wilds().front();
    wild->aMonsterBehaviour->SetEnabled(false);  // the test alone decides when it attacks
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play();
        ASSERT_EQ(TargetOf(wild), player->GetGameObject());
        wild->GetTransform().SetRotation(engine::Quaternion(1, 0, 0, 0));  // looking away, along +z

        wild->Attack();
        // The player is at the origin, so this is (-0.6, 0, -0.8). Its dot product with the
        // starting direction +z is -0.8; passing 0.99 takes a real turn, to within about 8
        // degrees.
        const Vector3 toPlayer = glm::normalize(Vector3(-3, 0, -4));
        EXPECT_GT(glm::dot(wild->GetTransform().Forward(), toPlayer), 0.99f) << "it turns to the trainer to strike";
        wild->HitTarget();
        EXPECT_EQ(game->state(), Game::States::Playing) << "not before the blow lands";
        Vector3 blow;
        ASSERT_EQ(effects("FxStrike", &blow), 1);
        EXPECT_LT(glm::distance(blow, PositionOf(wild)), 1.5f) << "it leaves from the attacker";
        wild->HitTarget();  // a second hit while the first is under way
        EXPECT_EQ(effects("FxStrike"), 1);

        StepSeconds(Player::StrikeFlightTime / 2);
        // Set halfway through the flight. The first case keeps Playing; the second wins the level
        // with the blow still in the air, and its arrival must not turn that win into a loss.
        game->SetState(c.during);
        // The extra frame carries the blow past its end even if the flight time is not a whole
        // number of frames.
        StepSeconds(Player::StrikeFlightTime / 2 + FrameTime);
        EXPECT_EQ(effects("FxStrike"), 0) << "the blow is spent";
        if (c.end == Game::States::Lose) {
            Vector3 burst;
            ASSERT_EQ(effects("FxHit", &burst), 1) << "the attacker's hit effect bursts on the trainer";
            EXPECT_LT(glm::distance(burst, PositionOf(player) + Vector3(0, Player::StrikeHeight, 0)), 0.1f);
            EXPECT_EQ(game->state(), Game::States::Playing) << "a beat before the fall";
        }
        StepSeconds(Player::StruckTime + FrameTime);
        EXPECT_EQ(game->state(), c.end);
        EXPECT_FALSE(player->IsStruck());
    }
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
    // The player stands at the origin, so the length of the position is the distance still to
    // walk.
    const float before = glm::length(PositionOf(wild));
    StepSeconds(1.5f);
    const float after = glm::length(PositionOf(wild));
    if (savedLevel == 1) {
        EXPECT_NEAR(after, before, 1e-3f) << "at level 1 nobody moves";
    } else {
        EXPECT_LT(after, before - 1.0f) << "it runs at the player";
    }
}

// The two values sit on either side of the rule: no movement at level 1, movement from level 2.
INSTANTIATE_TEST_SUITE_P(SavedLevels, MovementTest, ::testing::Values(1, 2));

}  // namespace
}  // namespace monsters_test
