/*
 * Drives the capture cube through whole frames of a headless game and checks both halves of its
 * life: the beam that catches a wild monster, and the throw that releases a caught one. A beam
 * test places an empty cube, turns it at a target with Aim and steps until the gathered time
 * reaches CAPTURE_TIME; the outcome then shows in the slot, the cube, the failure menu or a cross.
 * A throw test fills a slot first, launches the cube and waits for the ground contact or for the
 * return to the hand. Cube, slot and monster are tied together by the slot's id, so the tests look
 * up the result through the captures list. Most changes show only after a frame has run, which is
 * why steps stand between an action and its checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "game/monsters/Cross.h"
#include "MonsterFixture.h"

namespace monsters_test {
namespace {

class CaptureCubeTest : public MonsterFixture {
protected:
    static constexpr Vector3 BeamHeight{0, 0.6f, 0};  // the cube and its targets' middles

    // Turns the cube so that its up axis, along which the beam looks, points at `point`.
    static void Aim(CaptureCube& cube, const Vector3& point)
    {
        // The right-hand rotation applies first: 90 degrees about x carries the up axis onto
        // forward, and the look rotation then carries forward onto the direction. Swapping the two
        // factors would point the beam elsewhere. The point must differ from the cube's position,
        // or there is no direction to look along.
        engine::Transform& t = cube.GetTransform();
        const Vector3 direction = point - t.GetPosition();
        t.SetRotation(engine::math::LookRotation(direction) * engine::math::FromEuler({90, 0, 0}));
    }

    // The wall gets a collider but no rigidbody, which is the case the beam test needs: something
    // solid that belongs to no monster.
    GameObject* AddWall(const Vector3& position)
    {
        GameObject* wall = scene().CreateGameObject("Wall", game->map->GetGameObject());
        wall->GetTransform().SetPosition(position);
        wall->AddComponent<engine::BoxCollider>(Vector3(1, 2, 1));
        return wall;
    }

    // An empty cube for the new player's first slot (id 1, empty), held at the beam's height.
    CaptureCube* EmptyCube()
    {
        CaptureCube* cube = MakeCube(1, BeamHeight);
        EXPECT_FALSE(cube->canInvoke);
        return cube;
    }

    // Crosses are searched for from the scene's roots downwards, so the count holds wherever in
    // the hierarchy a cross was created.
    int CrossCount()
    {
        int count = 0;
        for (const auto& root : engine.GetScene().GetRoots())
            count += static_cast<int>(root->GetComponentsInChildren<Cross>().size());
        return count;
    }
};

TEST_F(CaptureCubeTest, TheBeamGathersTimeOnAnEnemyKeepsItOnAnAllyAndLosesItElsewhere)
{
    Boot({{0, {0, 0, 6}}});
    Play();
    // The ally stands 4 to the right of the enemy and the wall 4 to the left, all at z = 6, so
    // turning the cube alone decides which of them the beam meets.
    Monster* ally = Release(AddSlot(0)->Id, {4, 0, 6});
    AddWall({-4, 1, 6});
    Step();
    Monster* enemy = Wilds().front();
    const Monster* enemyAddress = enemy;  // compared after the monster is gone
    std::vector<Monster*> caught;
    // The event belongs to the class and not to one cube, and the listener writes into a local
    // vector, so it has to be removed before the test returns.
    const auto listener = CaptureCube::CaptureInvoke.AddListener([&](Monster* m) { caught.push_back(m); });

    CaptureCube* cube = EmptyCube();
    cube->StartCapture();
    ASSERT_NE(cube->GetCaptureLaser(), nullptr);
    const Vector3 onEnemy = PositionOf(enemy) + BeamHeight, onAlly = PositionOf(ally) + BeamHeight;
    Aim(*cube, onEnemy);
    Step(15);
    EXPECT_NEAR(cube->GetCaptureProgression(), 15 * FrameTime, 1e-4f);

    Aim(*cube, onAlly);
    // Read after the turn but before any step: aiming changes only the rotation, so this is still
    // the time gathered on the enemy.
    const float gathered = cube->GetCaptureProgression();
    Step(6);
    EXPECT_FLOAT_EQ(cube->GetCaptureProgression(), gathered) << "resting on an ally keeps the time";
    Aim(*cube, onEnemy);
    Step(3);
    EXPECT_NEAR(cube->GetCaptureProgression(), gathered + 3 * FrameTime, 1e-4f) << "and it goes on from there";

    Aim(*cube, {-4, 0.6f, 6});
    Step();
    EXPECT_EQ(cube->GetCaptureProgression(), 0.0f) << "a collider without a body holds no monster";
    // Time is gathered anew before each way of losing it; otherwise the following check for zero
    // would hold without proving anything.
    Aim(*cube, onEnemy);
    Step(5);
    Aim(*cube, {0, 30, 6});
    Step();
    EXPECT_EQ(cube->GetCaptureProgression(), 0.0f) << "a beam that touches nothing";
    Aim(*cube, onEnemy);
    Step(5);
    // The progress is zero as soon as EndCapture returns, while the laser is checked only after
    // one more frame.
    cube->EndCapture();
    EXPECT_EQ(cube->GetCaptureProgression(), 0.0f) << "stopping the beam";
    Step();
    EXPECT_EQ(cube->GetCaptureLaser(), nullptr);
    EXPECT_TRUE(caught.empty());

    // One whole second on the enemy decides; at saved level 1 a first form is always caught.
    cube->StartCapture();
    Aim(*cube, onEnemy);
    // The reference turns false once the monster is destroyed, whereas the raw pointer would
    // dangle; after that, only the address may be compared.
    engine::Ref<Monster> target = enemy;
    // The cast drops the fraction of a frame and the added frame makes up for it, so the gathered
    // time passes CAPTURE_TIME whatever the rounding.
    Step(static_cast<int>(CaptureCube::CAPTURE_TIME / FrameTime) + 1);
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_EQ(caught.front(), enemyAddress);
    EXPECT_EQ(cube->GetCaptureProgression(), 0.0f);
    EXPECT_EQ(cube->GetCaptureLaser(), nullptr) << "the decision ends the beam";
    EXPECT_TRUE(cube->canInvoke) << "the cube now holds the species";
    ASSERT_NE(cube->pfMonsterToSpawn.Get(), nullptr);
    EXPECT_EQ(cube->pfMonsterToSpawn->monsterId, 0);
    EXPECT_EQ(captures->GetCapture(1)->MonsterId, 0) << "the slot takes the species";
    EXPECT_EQ(player->CaptureNums, 1);
    Step();
    EXPECT_FALSE(target) << "the caught monster leaves the map";
    CaptureCube::CaptureInvoke.RemoveListener(listener);
}

TEST_F(CaptureCubeTest, ABeamHeldWhenTheLevelEndsStopsThereAndDecidesNothing)
{
    Boot({{0, {0, 0, 9}}});  // beyond the reach of its attack on the trainer
    Step();
    auto& input = *engine.GetContext().Get<engine::Input>();
    const engine::Animator* animator = player->character->animator.Get();
    std::vector<Monster*> caught;
    const auto listener = CaptureCube::CaptureInvoke.AddListener([&](Monster* m) { caught.push_back(m); });
    // The second round starts from the state the first one ended in, so Play also has to bring the
    // level back from Lose.
    for (const Game::States end : {Game::States::Lose, Game::States::Win}) {
        SCOPED_TRACE(EnumNames(end)[static_cast<std::size_t>(end)]);
        Play();
        // The same kind of empty slot is available in both rounds because a round that passes
        // catches nothing.
        captures->CurCapture = captures->GetEmptyCapture();
        player->character->ChangeItem(*cubes.captureCube, captures->CurCapture->Id);
        // The item needs half a second to jump into the hand; 0.6 s leaves a margin before the
        // cube is read from there.
        StepSeconds(0.6f);
        auto* cube = dynamic_cast<CaptureCube*>(player->character->throwable.Get());
        ASSERT_NE(cube, nullptr);
        ASSERT_EQ(player->state, Player::States::Capture);

        input.PushPointerDown(0, {300, 600});  // the finger stays down across the level's end
        Step();
        ASSERT_NE(cube->GetCaptureLaser(), nullptr);
        Aim(*cube, PositionOf(Wilds().front()) + BeamHeight);
        // Half the time is enough to show progress and too little for a decision, so the level
        // ends in the middle of a capture.
        StepSeconds(CaptureCube::CAPTURE_TIME / 2);
        ASSERT_GT(cube->GetCaptureProgression(), 0.0f) << "the beam rests on the wild monster";

        game->SetState(end);
        Step();
        EXPECT_EQ(cube->GetCaptureLaser(), nullptr) << "the beam stops with the level";
        EXPECT_FALSE(animator->GetBool("capturing"));
        // The beam is pointed at the monster again and given a full CAPTURE_TIME. With the half
        // gathered before, a beam still running would certainly decide, so the empty list proves
        // that it stopped.
        Aim(*cube, PositionOf(Wilds().front()) + BeamHeight);
        StepSeconds(CaptureCube::CAPTURE_TIME);
        EXPECT_TRUE(caught.empty()) << "nothing is decided after the end";
        EXPECT_FALSE(cube->canInvoke);
        EXPECT_FALSE(captures->CurCapture->HasMonster());
        // The finger is lifted so that the next round's press is a new one.
        input.PushPointerUp(0, {300, 600});
        Step();
    }
    CaptureCube::CaptureInvoke.RemoveListener(listener);
}

TEST_F(CaptureCubeTest, ALegendaryMonsterAndAnOrdinarySlotGiveTheCrossAndNoMenu)
{
    Boot({{2, {0, 0, 6}}}, 3);
    Play();
    Step();
    Monster* legendary = Wilds().front();
    ASSERT_FALSE(legendary->CanBeCaptured());
    EXPECT_EQ(legendary->GetMonsterType(), MonsterType::legendary);

    CaptureCube* cube = EmptyCube();
    cube->StartCapture();
    Aim(*cube, PositionOf(legendary) + BeamHeight);
    // The extra tenth of a second carries the beam safely past the decision, yet is short enough
    // for the cross to be still there when it is counted.
    StepSeconds(CaptureCube::CAPTURE_TIME + 0.1f);
    EXPECT_FALSE(failCapture->IsDisplayed());
    EXPECT_EQ(CrossCount(), 1) << "a cross rises at the monster";
    EXPECT_FALSE(cube->canInvoke);
    EXPECT_TRUE(legendary->isAlive());
    EXPECT_EQ(cube->GetCaptureLaser(), nullptr);
    StepSeconds(Cross::RiseDuration + Cross::FadeDuration + 0.2f);
    EXPECT_EQ(CrossCount(), 0) << "the cross rises, fades and goes";
}

TEST_F(CaptureCubeTest, TheFailureMenuForcesTheCaptureOrEndsInTheCross)
{
    // From level 2 an ordinary slot fails 30 % of the time: beam one wild monster after the other,
    // each with a fresh empty slot, until the rule sends the menu (seeded: always the same try).
    std::vector<Wild> wilds;
    // Eight monsters stand 1.5 apart and centred on the cube: the first at x = -5.25, the last at
    // -5.25 + 1.5 * 7 = 5.25. The gaps keep the beam on one monster at a time.
    for (int i = 0; i < 8; ++i) wilds.push_back({0, {-5.25f + 1.5f * static_cast<float>(i), 0, 6}});
    Boot(wilds, 2);  // not Playing: the monsters stand still (from level 2 they would run at the player)
    Step();
    const std::vector<Monster*> monsters = Wilds();
    CaptureCube* cube = nullptr;
    Monster* refused = nullptr;
    for (Monster* monster : monsters) {
        // A successful capture fills its slot, so each try needs a new one. After the loop, cube
        // and refused belong to the same failed try.
        cube = MakeCube(captures->AddCapture()->Id, BeamHeight);
        cube->StartCapture();
        Aim(*cube, PositionOf(monster) + BeamHeight);
        StepSeconds(CaptureCube::CAPTURE_TIME + 0.1f);
        if (failCapture->IsDisplayed()) {
            refused = monster;
            break;
        }
        ASSERT_TRUE(cube->canInvoke) << "no menu: the capture succeeded";
    }
    // Eight successes in a row have a chance of 0.7^8, about 6 %; the fixed seed settles that a
    // failure does come.
    ASSERT_TRUE(refused) << "a failure within eight tries";
    ASSERT_TRUE(failCapture->capture);
    EXPECT_EQ(failCapture->capture->Id, cube->GetCaptureId());
    EXPECT_EQ(failCapture->tTitle->GetText(), std::string("怪0") + MenuFailCapture::TitleSuffix);
    EXPECT_EQ(time().GetTimeScale(), 0.0f) << "the dialog pauses the fight";
    // The handler is copied before the menu is hidden, so that the test can call it a second time
    // with the other answer.
    const std::function<void(bool)> close = failCapture->CloseHandler;
    EXPECT_EQ(cube->GetCaptureLaser(), nullptr) << "the beam ends as the menu opens";
    EXPECT_FALSE(cube->canInvoke);
    EXPECT_TRUE(refused->isAlive());

    failCapture->Hide(false);  // declined
    EXPECT_FALSE(failCapture->IsDisplayed());
    EXPECT_EQ(CrossCount(), 1);
    EXPECT_FALSE(cube->canInvoke);

    // Calling the copied handler directly tries the forced outcome on the same cube and slot that
    // were just declined. No second failure has to be found for it.
    close(true);  // the video forces it
    EXPECT_TRUE(cube->canInvoke);
    EXPECT_EQ(captures->GetCapture(cube->GetCaptureId())->MonsterId, 0);
}

TEST_F(CaptureCubeTest, AThrownCubeReleasesItsMonsterHalfASecondAfterItsFirstContact)
{
    Boot({});
    const std::shared_ptr<Capture> slot = AddSlot(0);
    const int hunger = slot->GetHungerValue();
    CaptureCube* cube = MakeCube(slot->Id, {0, 1.5f, 0});
    engine::Ref<CaptureCube> ref = cube;
    Step();
    ASSERT_TRUE(cube->canInvoke);
    // Held as the hand holds it (its up axis forward), thrown as the trainer throws: 3 m/s up and
    // 19 m/s forward for the 1 kg cube.
    cube->GetTransform().SetRotation(engine::math::FromEuler({90, 0, 0}));
    // Both components shrink by the same factor of 0.02 to give the speeds above: 150 * 0.02 = 3
    // and 950 * 0.02 = 19.
    cube->Launch({0, 150, 950});

    // The cube gives up canInvoke at its first contact, before the monster exists, so this flag
    // marks the start of the spawn delay.
    const float contact = StepUntil([&] { return !cube->canInvoke; }, 3.0f);
    ASSERT_GT(contact, 0.0f) << "the cube lands on the ground";
    const Vector3 touched = PositionOf(cube);
    EXPECT_GT(touched.z, 5.0f);
    Vector3 landing = touched;  // where it lies last before it opens
    const float released = StepUntil(
        [&] {
            // The cube may be gone by the time the monster is found, so its place is recorded only
            // while the reference holds, and the last value stays.
            if (ref) landing = PositionOf(ref.Get());
            return captures->GetInitialMonster(slot->Id) != nullptr;
        },
        2.0f);
    ASSERT_GT(released, 0.0f);
    EXPECT_NEAR(released, CaptureCube::SpawnDelay, FrameTime + 1e-3f);

    Monster* monster = captures->GetInitialMonster(slot->Id);
    EXPECT_LT(glm::distance(PositionOf(monster), landing), 0.5f) << "the monster appears where the cube lies";
    // Only the ground distance counts here; the height may still change while the cube settles.
    EXPECT_LT(std::hypot(landing.x - touched.x, landing.z - touched.z), 0.5f)
        << "the cube stops where it touched instead of tumbling on at throwing speed";
    const engine::Transform& pose = monster->GetTransform();
    // A dot product of 0.999 allows about 2.6 degrees of tilt, and 0.99 in the next check about 8
    // degrees of turn.
    EXPECT_GT(glm::dot(pose.Up(), Vector3(0, 1, 0)), 0.999f) << "upright, however the cube lies";
    EXPECT_GT(glm::dot(pose.Forward(), Vector3(0, 0, 1)), 0.99f) << "facing away from the trainer";
    EXPECT_EQ(monster->CaptureIndex, slot->Id);
    EXPECT_TRUE(monster->isActive);
    EXPECT_EQ(slot->GetHungerValue(), hunger - 1) << "a release costs one hunger";
    ASSERT_EQ(game->map->myCaptures.size(), 1u);
    EXPECT_EQ(game->map->myCaptures.front(), slot);
    Step();
    EXPECT_FALSE(ref) << "the cube is used up";
}

TEST_F(CaptureCubeTest, ACubeThatTouchesNothingIsBackInTheHandTwoSecondsAfterTheThrow)
{
    Boot({});
    const std::shared_ptr<Capture> slot = AddSlot(0);
    CaptureCube* cube = MakeCube(slot->Id, {100, 5, 100});  // beyond the ground: nothing to touch
    Step();
    Character* character = player->character.Get();
    ASSERT_NE(character, nullptr);
    cube->Launch({0, 0, 0});

    // Stopping 0.1 s short of the delay shows that the cube does not return early. That remainder
    // is the 0.1 in the expected time below.
    StepSeconds(CaptureCube::ComeBackDelay - 0.1f);
    EXPECT_NE(cube->GetGameObject()->GetParent(), character->captureCubePos.Get()) << "still falling";
    const float back = StepUntil([&] { return character->throwable.Get() == cube; }, 1.0f);
    ASSERT_GT(back, 0.0f);
    EXPECT_NEAR(back, 0.1f + 0.5f, 2 * FrameTime) << "2 s, then the 0.5 s jump into the hand";
    EXPECT_EQ(cube->GetGameObject()->GetParent(), character->captureCubePos.Get());
    // Parent, local position and scale are checked together: the cube has to sit exactly at the
    // hand's origin at full size, not merely be attached to it.
    EXPECT_LT(glm::length(cube->GetTransform().GetLocalPosition()), 1e-3f);
    EXPECT_NEAR(cube->GetTransform().GetLocalScale().x, 1.0f, 1e-3f);
    EXPECT_TRUE(cube->GetRigidbody()->IsKinematic());
    EXPECT_TRUE(cube->canInvoke) << "still full";
    EXPECT_EQ(player->state, Player::States::Throw);
}

TEST_F(CaptureCubeTest, PickingAnotherSlotWhileACubeFliesLeavesThatCubeItsCourse)
{
    Boot({});
    Character* character = player->character.Get();
    // Puts the slot's full cube in the trainer's hand, as its slot button does.
    auto hold = [&](const std::shared_ptr<Capture>& slot) {
        captures->CurCapture = slot;
        // The slot is captured by value because the callback may run after the caller's reference
        // is gone; the copy keeps the slot alive until then.
        character->ChangeItem(*cubes.captureCube, slot->Id, [&, slot](AThrowable* item) {
            static_cast<CaptureCube*>(item)->SetMonsterToSpawn(resources->GetMonster(slot->MonsterId), slot->Id);
        });
        StepSeconds(0.6f);
    };
    struct Case {
        const char* what;
        float pitch;    // of the trainer's aim, degrees; negative looks up
        bool released;  // the cube lands and releases its monster, or flies beyond the ground
    };
    const Case cases[] = {
        {"a throw onto the ground releases its monster", 0, true},
        {"a throw that touches nothing comes back to a hand that holds another cube", -40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both slots are new in each case, so the hunger and the released monster of the first
        // throw cannot colour the second.
        const std::shared_ptr<Capture> thrown = AddSlot(0), next = AddSlot(0);
        const int hunger = thrown->GetHungerValue();
        character->GetTransform().SetLocalEulerAngles({c.pitch, 0, 0});
        hold(thrown);
        // The cube destroys itself in both cases, so it is followed through a reference that turns
        // false and not through a raw pointer.
        engine::Ref<AThrowable> cube = character->throwable.Get();
        ASSERT_TRUE(cube);
        character->Launch();
        EXPECT_EQ(character->throwable.Get(), nullptr) << "the hand lets go";
        Step(3);
        hold(next);  // the next slot is picked while the cube flies
        ASSERT_TRUE(cube) << "the cube flies on";
        const AThrowable* held = character->throwable.Get();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->GetCaptureId(), next->Id);

        // One wait serves both cases: it outlasts landing plus spawn delay as well as the return
        // after ComeBackDelay with its half-second jump.
        StepSeconds(CaptureCube::ComeBackDelay + 1.0f);
        EXPECT_FALSE(cube) << "used up or put away";
        EXPECT_EQ(captures->GetInitialMonster(thrown->Id) != nullptr, c.released);
        EXPECT_EQ(thrown->GetHungerValue(), c.released ? hunger - 1 : hunger);
        // A returning cube that took its place in the hand would replace the held one here, or
        // make a second cube under the hand in the next check.
        EXPECT_EQ(character->throwable.Get(), held) << "the hand keeps the cube picked meanwhile";
        EXPECT_EQ(character->captureCubePos->GetComponentsInChildren<CaptureCube>().size(), 1u);
        EXPECT_EQ(player->state, Player::States::Throw);
        character->ChangeItem(*cubes.captureCube, -1);  // clears the hand for the next case
        StepSeconds(0.6f);
    }
}

TEST_F(CaptureCubeTest, AThrowWhilePausedWaitsForTheGameToResume)
{
    Boot({});
    const std::shared_ptr<Capture> slot = AddSlot(0);
    CaptureCube* cube = MakeCube(slot->Id, {0, 1.5f, 0});
    Step();
    time().SetTimeScale(0);
    // The launch comes after the pause on purpose: the throw has to be kept while time stands
    // still, neither lost nor carried out.
    cube->Launch({0, 150, 250});
    const Vector3 start = PositionOf(cube);
    Step(90);
    EXPECT_LT(glm::distance(PositionOf(cube), start), 1e-4f) << "frozen in the air";
    EXPECT_TRUE(cube->canInvoke);
    EXPECT_EQ(captures->GetInitialMonster(slot->Id), nullptr);

    time().SetTimeScale(1);
    EXPECT_GT(StepUntil([&] { return captures->GetInitialMonster(slot->Id) != nullptr; }, 3.0f), 0.0f)
        << "the throw goes on and releases the monster";
}

TEST_F(CaptureCubeTest, AnAllyComesBackWithTheHitPointsItHadWhenRecalled)
{
    Boot({});
    const std::shared_ptr<Capture> slot = AddSlot(0, 100, 1);
    Monster* first = Release(slot->Id, {0, 0, 5});
    Step();
    ASSERT_NE(first, nullptr);
    // The expected value is 10 * (1.95 + 0.2) = 21.5 hit points.
    EXPECT_NEAR(first->maxHp, 10 * (1.3f * 1.5f + 0.2f), 1e-4f) << "boosted by its slot";
    EXPECT_FLOAT_EQ(first->hp, first->maxHp) << "full at its first release";
    first->TakeDamage(2.5f);
    // The remaining hit points are read back and not computed, so the test depends only on their
    // surviving the recall, not on how damage is reckoned.
    const float left = first->hp;

    // The map's recall: an empty cube of no slot calls the ally back.
    CaptureCube* recall = MakeCube(-1, {0, 1, 0});
    // The cube starts with no slot and takes over the ally's id, becoming a full cube for that
    // slot. The monster is looked up before any step, since its removal must not wait for a frame.
    recall->RetrieveMonster(first, slot->Id);
    EXPECT_EQ(captures->GetInitialMonster(slot->Id), nullptr) << "the live monster is gone at once";
    EXPECT_TRUE(game->map->myCaptures.empty());
    EXPECT_TRUE(recall->canInvoke);
    EXPECT_EQ(recall->cubeId, slot->Id);
    Step();

    // The second release makes a new monster object, so the hit points can only have come through
    // the slot; first must not be used any more.
    Monster* second = Release(slot->Id, {0, 0, 5});
    Step();
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->hp, left);
    EXPECT_LT(second->hp, second->maxHp);
}

}  // namespace
}  // namespace monsters_test
