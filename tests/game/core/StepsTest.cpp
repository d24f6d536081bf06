/*
 * Follows a map's steps over time: a step is emptied, frames are run to just before and just after
 * each expected moment, and the player, the monsters and the game state are read. An emptied step
 * waits 1.5 s, then either jumps the player to the next step, recalling the allies that are out,
 * or, if it was the last and the level is being played, wins. The other tests cover which enemy
 * counts as the closest and which allies a recall brings back. Each test boots its own map, since
 * the number of steps decides which way the wait ends.
 */
#include <gtest/gtest.h>

#include "game/core/Character.h"
#include "game/core/Player.h"
#include "CoreSceneFixture.h"

namespace {

using engine::Vector3;

class StepsTest : public CoreSceneFixture {
protected:
    Vector3 PlayerPosition() const { return parts.player->GetTransform().GetPosition(); }
};

TEST_F(StepsTest, AClearedStepJumpsAfterTheWaitRecallsAtTheJumpAndWakesTheNextStepOnLanding)
{
    Boot({{{0, 0, 0}, {{0, 0, 8}}}, {{0, 0, 20}, {{0, 0, 30}}}});
    game->SetState(GameStates::Playing);
    Monster* ally = ReleaseAlly({1, 0, 5});
    // The id is kept now because the recall destroys the ally, and its slot is looked up
    // afterwards.
    const int allyId = ally->CaptureIndex;
    Monster* next = MonstersOf(1).front();
    EXPECT_TRUE(MonstersOf(0).front()->isActive) << "Playing wakes the current step";
    EXPECT_FALSE(next->isActive);

    // Time counts from here: the jump begins at 1.5 s, the recall is over by 2.1 s, and the 2 s
    // jump lands at 3.5 s. The checks fall at 1.4, 1.6, 2.1, 3.3 and 3.7 s, on both sides of the
    // start and the landing.
    ClearStep(0);
    Seconds(1.4f);
    EXPECT_EQ(PlayerPosition(), Vector3(0, 0, 0)) << "the jump waits 1.5 s";
    EXPECT_EQ(CurrentMap()->myCaptures.size(), 1u);

    Seconds(0.2f);
    EXPECT_EQ(CurrentMap()->steps->step(), StepAt(1));
    EXPECT_GT(PlayerPosition().z, 0.0f) << "jumping";
    EXPECT_EQ(parts.player->state, Player::States::ChangingItem) << "an empty cube comes to recall the allies";

    // The recall needs a cube in hand first, which takes the half second of an item change.
    Seconds(0.5f);
    EXPECT_TRUE(CurrentMap()->myCaptures.empty());
    EXPECT_EQ(parts.captureManager->GetInitialMonster(allyId), nullptr) << "the ally is back in its cube";

    Seconds(1.2f);  // 3.3 s after the clear: still in the air
    EXPECT_FALSE(next->isActive);
    Seconds(0.4f);
    EXPECT_TRUE(next->isActive) << "the step wakes when the 2 s jump lands";
    EXPECT_NEAR(PlayerPosition().z, 20.0f, 1e-3f);
    EXPECT_EQ(game->state(), GameStates::Playing);
}

TEST_F(StepsTest, TheLastStepWinsOnlyInPlayingAndWithoutAJump)
{
    Boot({{{0, 0, 0}, {{0, 0, 8}}}});
    ClearStep(0);
    // Longer than the 1.5 s wait, so a win at home would have shown by now.
    Seconds(2.0f);
    EXPECT_EQ(game->state(), GameStates::Home) << "a step emptied at home wins nothing";
    EXPECT_FALSE(CurrentMap()->steps->IsWinActivated());

    // The step is already empty, and the wait starts only on entering Playing: no win at 1.4 s, a
    // win by 1.6 s.
    game->SetState(GameStates::Playing);
    Seconds(1.4f);
    EXPECT_EQ(game->state(), GameStates::Playing);
    Seconds(0.2f);
    EXPECT_EQ(game->state(), GameStates::Win);
    EXPECT_EQ(store->GetInt("LEVEL1"), 2);
    EXPECT_EQ(PlayerPosition(), Vector3(0, 0, 0)) << "no step follows, so no jump";
    Seconds(2.0f);
    // The win saved level 2 as the next one. A sequence running again would save a further level
    // during these two seconds.
    EXPECT_EQ(store->GetInt("LEVEL1"), 2) << "the win sequence runs once";
}

TEST_F(StepsTest, ALevelLostDuringTheWinWaitStaysLost)
{
    Boot({{{0, 0, 0}, {{0, 0, 8}}}});
    game->SetState(GameStates::Playing);
    ClearStep(0);
    Seconds(0.5f);
    // The loss comes 0.5 s into the wait and the check at 2 s, past the moment of the win, so the
    // state has to be looked at again when the wait ends.
    game->SetState(GameStates::Lose);
    Seconds(1.5f);
    EXPECT_EQ(game->state(), GameStates::Lose);
    EXPECT_FALSE(store->HasKey("LEVEL1")) << "no level is won over a loss";
}

TEST_F(StepsTest, AStepClearedAtHomeStillAdvances)
{
    Boot({{{0, 0, 0}, {{0, 0, 8}}}, {{0, 0, 20}, {{0, 0, 30}}}});
    ClearStep(0);
    // Unlike the win, the jump to a following step does not ask for Playing: it has begun by 1.6 s
    // even at home.
    Seconds(1.6f);
    EXPECT_EQ(CurrentMap()->steps->GetActualStep(), 1);
    EXPECT_GT(PlayerPosition().z, 0.0f);
    EXPECT_EQ(parts.player->state, Player::States::None) << "no ally out: nothing to recall, no cube";
}

TEST_F(StepsTest, EnteringPlayingAgainWakesTheCurrentStepAgain)
{
    Boot({{{0, 0, 0}, {{0, 0, 8}}}});
    Monster* wild = MonstersOf(0).front();
    EXPECT_TRUE(wild->isEnemy) << "the step marks its monsters on its first frame";
    game->SetState(GameStates::Playing);
    // Cleared by hand, so that only the second entry into Playing can set it again.
    wild->isActive = false;
    game->SetState(GameStates::Lose);
    game->SetState(GameStates::Playing);
    EXPECT_TRUE(wild->isActive);
}

TEST_F(StepsTest, ClosestEnemyStartsFromTheStepsFirstMonsterAliveOrNot)
{
    Boot({{{0, 0, 0}, {{0, 0, 5}, {0, 0, 8}, {0, 0, 3}}}});
    const std::vector<Monster*> monsters = MonstersOf(0);
    ASSERT_EQ(monsters.size(), 3u);
    struct Case {
        const char* what;
        Vector3 positions[3];
        float hp[3];
        int expected;  // index into the step's monsters
    };
    // The first monster is the starting choice whatever its hp, and a later one replaces it only
    // if it is alive and strictly nearer. With the first dead at 5, living ones at 8 and 9 leave
    // it chosen, but a living one at 3 takes over. Three at distance 4 leave the first.
    const Case cases[] = {
        {"a dead first monster with no living one nearer", {{0, 0, 5}, {0, 0, 8}, {0, 0, 9}}, {0, 3, 3}, 0},
        {"a living monster nearer than a dead first one", {{0, 0, 5}, {0, 0, 8}, {0, 0, 3}}, {0, 3, 3}, 2},
        {"the nearest living one", {{0, 0, 5}, {0, 0, 4}, {0, 0, 3}}, {3, 3, 3}, 2},
        {"a dead monster nearer than the first is skipped", {{0, 0, 5}, {0, 0, 2}, {0, 0, 9}}, {3, 0, 3}, 0},
        {"ties keep the earlier choice", {{0, 0, 4}, {0, 0, -4}, {4, 0, 0}}, {3, 3, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 3; ++i) {
            monsters[i]->GetTransform().SetPosition(c.positions[i]);
            // Writing hp directly skips the knock-out, so a monster with 0 hp stays in the step
            // and the same three serve every case.
            monsters[i]->hp = c.hp[i];
        }
        EXPECT_EQ(CurrentMap()->GetClosestEnemyMonster({0, 0, 0}), monsters[c.expected]->GetGameObject());
    }
    ClearStep(0);
    Frames(1);
    EXPECT_EQ(CurrentMap()->GetClosestEnemyMonster({0, 0, 0}), nullptr) << "an empty step has no enemy";
}

TEST_F(StepsTest, RecallWithoutAnActiveAllyDoesNothing)
{
    Boot({{{0, 0, 0}, {{0, 0, 8}}}});
    game->SetState(GameStates::Playing);
    Monster* ally = ReleaseAlly({1, 0, 5});
    // An inactive ally still counts among the map's captures but gives the recall nobody to bring
    // back.
    ally->GetGameObject()->SetActive(false);
    CurrentMap()->RetrieveAllMonsters();
    // Long enough for a cube to reach the hand, had one been asked for.
    Seconds(0.6f);
    EXPECT_EQ(parts.player->character->throwable.Get(), nullptr) << "not even a cube in hand";
    EXPECT_EQ(CurrentMap()->myCaptures.size(), 1u);
}

TEST_F(StepsTest, RecallBringsBackEveryLivingAllyWhateverFellBeforeIt)
{
    Boot({{{0, 0, 0}, {{0, 0, 8}}}});
    game->SetState(GameStates::Playing);
    struct Case {
        const char* what;
        float afterKnockOut;  // seconds between the knock-out and the recall
    };
    // A knocked-out monster shrinks for 0.2 s before it is destroyed and its knock-out counted.
    const Case cases[] = {{"the fallen ally already gone", 0.5f}, {"the fallen ally still shrinking", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Monster* fallen = ReleaseAlly({1, 0, 5});
        Monster* living = ReleaseAlly({-1, 0, 5});
        // The slot is held on its own, because the fallen monster and its CaptureIndex are gone by
        // the time the favor is read.
        const std::shared_ptr<Capture> fallenSlot = parts.captureManager->GetCapture(fallen->CaptureIndex);
        const int favor = fallenSlot->MonsterLife;
        engine::Ref<Monster> livingRef = living;
        const int livingId = living->CaptureIndex;
        // One point more than its hp, so a single hit knocks it out.
        fallen->TakeDamage(fallen->hp + 1);
        Seconds(c.afterKnockOut);

        // In the first case the fallen ally has been gone for 0.3 s. In the second it is still on
        // the map's list while it shrinks, and must neither stop the recall of the living one nor
        // lose its favor point twice.
        CurrentMap()->RetrieveAllMonsters();
        Seconds(0.6f);
        EXPECT_FALSE(livingRef) << "the living ally is called back into its cube";
        EXPECT_EQ(parts.captureManager->GetInitialMonster(livingId), nullptr);
        EXPECT_TRUE(CurrentMap()->myCaptures.empty());
        EXPECT_EQ(fallenSlot->MonsterLife, favor - 1) << "the fall is counted once, recall or not";
    }
}

}  // namespace
