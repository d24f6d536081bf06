/*
 * Plays the trainer battle of level 5 from the opening shot to the saved win, on the whole game
 * rather than on isolated parts. The fixture boots past the splash, takes the stadium and its
 * trainer from the map and counts rounds through the trainer's event. A battle then alternates two
 * helpers: WaitForTeam runs frames until monsters stand under the trainer's team object, and
 * KnockOutTeam empties it so that the trainer can go on. Other tests cover a round with nothing to
 * throw, a loss, and a throw before play starts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ShippedGame.h"
#include "engine/anim/Animator.h"
#include "engine/render/CameraRig.h"
#include "engine/render/VirtualCamera.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/capture/MonsterInventory.h"
#include "game/core/Character.h"
#include "game/core/MenuGame.h"
#include "game/core/MenuLose.h"
#include "game/core/Step.h"
#include "game/core/Steps.h"
#include "game/monsters/EnemyTrainer.h"
#include "game/monsters/Monster.h"
#include "game/monsters/Stadium.h"

namespace {

TEST(EnemyTrainerRule, LandingOffsetsAlternateToEachSide)
{
    // The first monster lands straight ahead, then odd indexes go to the negative side and even
    // ones to the positive, one place further out for each pair: index 3 gives -2, index 4 gives
    // 2. The rounds test multiplies these by ThrowSpacing.
    const std::vector<int> expected = {0, -1, 1, -2, 2, -3, 3};
    for (int i = 0; i < static_cast<int>(expected.size()); ++i)
        EXPECT_EQ(EnemyTrainer::LandingOffset(i), expected[static_cast<std::size_t>(i)]) << "monster " << i;
}

// The stadium of level 5, played: the opening shot, the trainer's rounds and the win.
class StadiumTest : public ShippedGame {
protected:
    void SetUp() override
    {
        // The splash has to be over before a test starts, because Click cannot press a button that
        // is still covered.
        BootPastSplash(5);
        stadium = MapAs<Stadium>();
        ASSERT_NE(stadium, nullptr) << "level 5 is the stadium";
        trainer = stadium->GetTrainer();
        ASSERT_NE(trainer, nullptr);
        // The count moves only with the event, so it also shows that giving up after the last
        // round does not announce another one.
        trainer->onNextRound.AddListener([this] { ++throws; });
    }

    // Searched afresh on every call. The pointers are good only until frames run after a
    // knock-out, so fetch the team again instead of keeping an old list.
    std::vector<Monster*> Team() const { return trainer->tMonstersTeam->GetComponentsInChildren<Monster>(); }
    // Waits for the next round's monsters to land; the game time it took.
    float WaitForTeam(float maxSeconds)
    {
        // Measured on the engine's clock, which advances with the frames. A timeout gives -1 and a
        // team already present gives 0, so callers that require more than 0 must start with an
        // empty team.
        const double start = engine.GetTime().GetTime();
        if (!FramesUntil([this] { return !Team().empty(); }, maxSeconds)) return -1;
        return static_cast<float>(engine.GetTime().GetTime() - start);
    }
    void KnockOutTeam()
    {
        // The loop walks a copy of the list, so a monster leaving the team cannot disturb it. The
        // wait that follows is needed because knocked-out monsters stay for a while, and
        // WaitForTeam would otherwise see the old round.
        for (Monster* monster : Team()) monster->TakeDamage(1e9f);
        ASSERT_TRUE(FramesUntil([this] { return Team().empty(); }, 3)) << "the knocked-out monsters stay";
    }
    engine::VirtualCamera* LiveCamera() { return engine.GetContext().Get<engine::CameraRig>()->GetLiveCamera(); }
    bool TrainerIs(std::string_view state) const
    {
        // Looks at the state of this moment only; a passing reaction has to be polled frame by
        // frame.
        return trainer->GetAnimator()->GetCurrentAnimatorStateInfo().IsName(state);
    }

    Stadium* stadium = nullptr;
    EnemyTrainer* trainer = nullptr;
    int throws = 0;
};

TEST_F(StadiumTest, RoundsLandAheadOfTheTrainerAndTheLastRoundLostWinsTheLevel)
{
    ASSERT_EQ(trainer->rounds.size(), 2u);
    // The trainer starts as a child of the current step. The end of this test finds it under the
    // stadium itself, once it has given up.
    EXPECT_EQ(trainer->GetGameObject()->GetParent(), stadium->steps->step()->GetGameObject());
    EXPECT_EQ(game->menuGame->trainerBanner->GetComponentInChildren<engine::Text>(true)->GetText(), trainer->firstname);

    Click("MenuHome/bPlay");
    // The opening: the banner, the slot bar away, the trainer camera on and moving to x = -1.
    EXPECT_TRUE(game->menuGame->trainerBanner->IsActiveInHierarchy());
    EXPECT_FALSE(parts.monsterInventory->IsDisplayed());
    // Seconds rounds to whole frames: 3.6 s is 108 frames at 30 per second. With the one run by
    // Click and the 60 below, about 5.6 s of the level have passed when the opening checks end.
    Seconds(3.6f);
    EXPECT_EQ(LiveCamera(), stadium->cinematic.trainercam.Get());
    EXPECT_NEAR(stadium->cinematic.trainercam->GetTransform().GetPosition().x, Stadium::OpeningCameraX, 0.01f);
    Seconds(2.0f);
    EXPECT_FALSE(game->menuGame->trainerBanner->IsActiveInHierarchy());
    EXPECT_TRUE(parts.monsterInventory->IsDisplayed());

    // Round 0 lands about 8.1 s into the level, without the defeat reaction.
    bool angered = false;
    // Timing starts 5.6 s into the level, hence the 5.6 added below. The landing should come about
    // 2.5 s from here, give or take 0.4.
    const double start = engine.GetTime().GetTime();
    ASSERT_TRUE(FramesUntil(
        [&] {
            // Remembered across frames, since the reaction could begin and end before the monsters
            // land.
            angered = angered || TrainerIs("Angry");
            return !Team().empty();
        },
        5));
    EXPECT_NEAR(engine.GetTime().GetTime() - start + 5.6, 8.1, 0.4);
    EXPECT_FALSE(angered) << "no reaction before the first round";
    EXPECT_EQ(throws, 1);
    EXPECT_EQ(LiveCamera(), parts.player->character->GetGameObject()->GetComponentInChildren<engine::VirtualCamera>())
        << "the camera is back with the player for the fight";
    const std::vector<Monster*> team = Team();
    ASSERT_EQ(team.size(), trainer->rounds[0].monstersTeam.size());
    const engine::Transform& t = trainer->GetTransform();
    for (std::size_t i = 0; i < team.size(); ++i) {
        // Monster 1 has offset -1, so it is expected one ThrowSpacing against the trainer's right,
        // at the same distance ahead as monster 0.
        const float side = static_cast<float>(EnemyTrainer::LandingOffset(static_cast<int>(i)));
        const engine::Vector3 expected = t.GetPosition() + t.Forward() * EnemyTrainer::ThrowDistance +
                                         t.Right() * (EnemyTrainer::ThrowSpacing * side);
        EXPECT_LT(glm::distance(team[i]->GetTransform().GetPosition(), expected), 0.3f) << "monster " << i;
        EXPECT_TRUE(team[i]->isEnemy);
        EXPECT_TRUE(team[i]->isActive) << "thrown while Playing: it fights at once";
        EXPECT_FALSE(team[i]->CanBeCaptured()) << "no capture in trainer battles";
    }
    ASSERT_FALSE(team[0]->evolutions.previousEvolution) << "a first form: capturable anywhere else";

    // Round 1, after the defeat reaction.
    KnockOutTeam();
    // Checked before waiting for the next team, because the reaction comes between the two rounds.
    EXPECT_TRUE(FramesUntil([this] { return TrainerIs("Angry"); }, 2)) << "the trainer reacts to the lost round";
    ASSERT_GT(WaitForTeam(6.0f), 0);
    EXPECT_EQ(throws, 2);
    EXPECT_EQ(Team().size(), trainer->rounds[1].monstersTeam.size());

    // The last round lost: the trainer gives up, leaves the step and the level is won.
    KnockOutTeam();
    EXPECT_TRUE(FramesUntil([this] { return TrainerIs("Defeated"); }, 1));
    EXPECT_EQ(LiveCamera(), stadium->cinematic.trainercam.Get()) << "the closing shot";
    // The win is not immediate: the level is still being played during the closing shot, and only
    // later frames reach Win and save level 6.
    EXPECT_EQ(game->state(), GameStates::Playing);
    EXPECT_TRUE(FramesUntil([this] { return game->state() == GameStates::Win; }, 6));
    EXPECT_EQ(trainer->GetGameObject()->GetParent(), stadium->GetGameObject());
    EXPECT_EQ(SavedLevel(), 6);
    EXPECT_EQ(throws, 2);
}

// A round whose species have no template throws nothing: it is over at once, logged, and the
// number of rounds still ends the level.
TEST_F(StadiumTest, ARoundWithoutMonstersIsSkippedAndTheRoundsStillEndTheLevel)
{
    // The list holds one null entry, so it is not empty, yet nothing can be thrown from it. It
    // must be set before Play starts the rounds.
    trainer->rounds[0].monstersTeam = {nullptr};
    Click("MenuHome/bPlay");
    // The limit covers the whole opening, about 8 s, as well as the move past the skipped round.
    ASSERT_GT(WaitForTeam(14.0f), 0) << "round 1 comes after the skipped one";
    EXPECT_TRUE(log.Has({"round 0 has no monster to throw; it is skipped"}));
    EXPECT_EQ(trainer->GetCurrentRound(), 1);
    // One knock-out is enough here, since the skipped round already counts as one of the two.
    KnockOutTeam();
    EXPECT_TRUE(FramesUntil([this] { return game->state() == GameStates::Win; }, 6));
    EXPECT_EQ(SavedLevel(), 6);
}

TEST_F(StadiumTest, LosingHereOffersRevengeWithoutTheRetryInterstitial)
{
    sdk->SetChannel("oppo");
    sdk->SetHasExitDialog(true);
    Click("MenuHome/bPlay");
    // Taken after Play, so that only an ad shown because of the loss could change the count.
    const int retryAds = sdk->GetShowCount("restart_game");
    parts.player->Lose();
    Frames(1);
    EXPECT_EQ(game->state(), GameStates::Lose);
    EXPECT_TRUE(IsShown("MenuLose/MenuRevenge/bRevenge"));
    EXPECT_FALSE(IsShown("MenuLose/bRetry"));
    EXPECT_TRUE(IsShown("MenuLose/tNormal"));
    EXPECT_EQ(sdk->GetShowCount("restart_game"), retryAds);
}

TEST_F(StadiumTest, AMonsterThrownOutsidePlayingLandsInactive)
{
    // Called directly from the home screen, without Play. The state is checked again after the
    // landing to show that throwing does not start the level.
    trainer->Throw(trainer->rounds[0].monstersTeam);
    ASSERT_GT(WaitForTeam(3.0f), 0);
    EXPECT_EQ(game->state(), GameStates::Home);
    for (const Monster* monster : Team()) EXPECT_FALSE(monster->isActive);
}

}  // namespace
