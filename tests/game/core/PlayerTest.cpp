/*
 * Drives the player through a booted scene: pointer events are queued on the engine's input,
 * frames are run, and the character's angles, the player's state and the cube in hand are read
 * back. The fixture builds a one-step map and enters Playing before each test body, because a drag
 * turns nothing in Win or at time scale 0. Tests that need a cube choose the current capture, ask
 * the character for the item, then let the change run out before they press. What a press does
 * then depends on that slot: a cube with a monster is thrown on release, an empty one fires its
 * beam while held.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"
#include "game/capture/BEmptyCaptureCube.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/capture/MenuMonsterFavor.h"
#include "game/capture/MonsterInventory.h"
#include "game/core/Cam.h"
#include "game/core/Character.h"
#include "game/core/Player.h"
#include "game/core/TrainerCamera.h"
#include "game/core/TrainerTemplate.h"
#include "game/data/ResourcesManager.h"
#include "CoreSceneFixture.h"

namespace {

using engine::Vector2;

TEST(ClampAngleTest, PitchStaysWithinFortyDegreesAndNeverFlips)
{
    // Input angles may be negative or in 0 to 360, but expected results are in 0 to 360: -10 gives
    // 350, and -60 is held at -40, read as 320. The turning point is 180, which still counts as
    // down and gives 40, while 181 counts as -179 and gives 320.
    struct Case {
        float angle, expected;
    };
    const Case cases[] = {
        {0, 0},     {10, 10},   {40, 40},   {50, 40},   {180, 40},  // looking down, clamped at 40
        {-10, 350}, {-40, 320}, {-60, 320}, {350, 350}, {320, 320}, {300, 320}, {181, 320},  // up, at -40
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Player::ClampAngle(c.angle, -40, 40), c.expected) << c.angle;
}

class PlayerTest : public CoreSceneFixture {
protected:
    void SetUp() override
    {
        // One step at the origin, with a single wild monster 10 units along the z axis.
        Boot({{{0, 0, 0}, {{0, 0, 10}}}});
        player = parts.player;
        // Dragging is ignored outside a level, so the tests below need this state before their
        // first press.
        game->SetState(GameStates::Playing);
    }

    // Puts the cube of a slot holding a monster in the trainer's hand.
    std::shared_ptr<Capture> HoldMonsterCube()
    {
        // The argument gives the slot a monster. AddCapture without one adds an empty slot, which
        // would lead to the Capture state and not to Throw.
        std::shared_ptr<Capture> capture = parts.captureManager->AddCapture(0);
        parts.captureManager->CurCapture = capture;
        player->character->ChangeItem(*cubeTemplate, capture->Id);
        // ChangeItem does not finish at once: the new cube is in hand about half a second later,
        // so 0.6 s leaves a small margin.
        Seconds(0.6f);
        return capture;
    }

    // One finger pressing over the map (where no UI is), moving by `delta` pixels, then lifting,
    // a frame each.
    void Drag(const Vector2& delta, int steps = 1)
    {
        auto& input = *engine.GetContext().Get<engine::Input>();
        Vector2 at{312, 420};
        // A press over a control would go to the UI and leave the aim alone, so the start point is
        // checked first. The message is only evaluated when the assertion fails, so GetPath is not
        // called on a null pointer. A failure here returns from Drag alone, and the calling test
        // goes on.
        const engine::GameObject* ui = engine.GetContext().Get<engine::UISystem>()->Raycast(at);
        ASSERT_EQ(ui, nullptr) << "the press lands on " << ui->GetPath();
        input.PushPointerDown(0, at);
        Frames(1);
        // The path is cut into equal moves, one a frame. A drag of -1000 pixels in 10 steps moves
        // 100 pixels, or 20 degrees, each frame, so the pitch limit is reached during the drag and
        // then pushed against.
        for (int i = 0; i < steps; ++i) {
            at += delta / static_cast<float>(steps);
            input.PushPointerMove(0, at);
            Frames(1);
        }
        input.PushPointerUp(0, at);
        // The lift has a frame of its own, because a held cube is thrown on the release and not on
        // the press.
        Frames(1);
    }

    // Angles are in degrees and read in 0 to 360, so a pitch of 20 degrees upward is 340 here.
    engine::Vector3 Aim() const { return player->character->GetTransform().GetLocalEulerAngles(); }

    Player* player = nullptr;
};

TEST_F(PlayerTest, DraggingTurnsTheTrainerWithTheScreenScale)
{
    // 0.1 degree per pixel at the reference height of 2688: 624 x 1344 doubles it.
    Drag({30, 0});
    // 30 pixels x 0.1 x 2688 / 1344 = 6 degrees of yaw.
    EXPECT_NEAR(Aim().y, 6.0f, 1e-3f);
    EXPECT_NEAR(Aim().x, 0.0f, 1e-3f);
    Drag({0, 50});  // the finger moving down turns the trainer down
    // Again 0.2 degree a pixel: 50 pixels make 10 degrees, and a positive pitch looks down.
    EXPECT_NEAR(Aim().x, 10.0f, 1e-3f);
}

TEST_F(PlayerTest, DraggingFarUpStopsAtMinusFortyDegrees)
{
    // Without the limit, 1000 pixels would be 200 degrees of pitch. The aim has to stop at -40,
    // which reads as 320, and a roll other than 0 would show that it went over the top.
    Drag({0, -1000}, 10);
    EXPECT_NEAR(Aim().x, 320.0f, 1e-3f);
    EXPECT_NEAR(Aim().z, 0.0f, 1e-3f) << "the trainer never flips over";
}

TEST_F(PlayerTest, TheCameraStaysBehindAndAboveTheTrainerAndTiltsWithTheAim)
{
    // Where the trainer's virtual camera was placed under the character.
    const std::unique_ptr<engine::GameObject> model = TrainerTemplate::Build();
    const engine::Transform& placed = model->Find("VirtualCamera")->GetTransform();
    const engine::Camera& camera = *parts.cam->Camera;
    struct Case {
        const char* name;
        Vector2 drag;  // pixels at 624 x 1344: 0.2 degree each
        float yaw, pitch;
    };
    // The drags are the angles divided by 0.2: 150 pixels give 30 degrees and -100 give -20. The
    // last two go past the limit, as 1000 pixels would be 200 degrees, and end at 40 up or down.
    const Case cases[] = {
        {"ahead", {0, 0}, 0, 0},
        {"right and up", {150, -100}, 30, -20},
        {"all the way up", {0, -1000}, 0, -40},
        {"all the way down, to the left", {-300, 1000}, -60, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drags add to the current angles, so each case starts again from zero.
        player->character->GetTransform().SetLocalEulerAngles({0, 0, 0});
        // The case without a drag sends no press and runs no frame: it reads the camera where it
        // already stands.
        if (c.drag != Vector2(0, 0)) Drag(c.drag, 10);
        // The table has signed angles and the transform reads 0 to 360, so a yaw of -60 is
        // compared with 300.
        ASSERT_NEAR(Aim().y, c.yaw < 0 ? c.yaw + 360 : c.yaw, 1e-2f);
        ASSERT_NEAR(Aim().x, c.pitch < 0 ? c.pitch + 360 : c.pitch, 1e-2f);
        // Only the yaw goes into the heading. Rotating the offset with the pitch too would make
        // the camera rise and sink as the trainer aims.
        const engine::Quaternion heading = engine::math::AngleAxis(c.yaw, {0, 1, 0});
        const engine::Vector3 expected = player->GetTransform().GetPosition() + heading * placed.GetLocalPosition();
        // Its place turns with the heading only: as high above the ground whichever way it aims.
        EXPECT_LT(glm::distance(camera.GetTransform().GetPosition(), expected), 1e-3f);
        // Its view turns with the heading and tilts by half the aim's pitch.
        const engine::Quaternion tilt = engine::math::AngleAxis(c.pitch * TrainerCamera::AimTilt, {1, 0, 0});
        // The rotations apply from right to left: the view axis takes the camera's own placed
        // rotation, then the tilt, then the heading. Putting the tilt outside the heading would
        // tilt about the world's x axis and lean the view sideways at any yaw.
        const engine::Vector3 looks = heading * tilt * placed.GetLocalRotation() * engine::Vector3(0, 0, 1);
        // Both are unit vectors, so 0.9999 allows a difference of about 0.8 degrees.
        EXPECT_GT(glm::dot(camera.GetTransform().Forward(), looks), 0.9999f);
    }
}

TEST_F(PlayerTest, NoTurnWhilePausedOrOutsideALevel)
{
    engine.GetTime().SetTimeScale(0);
    Drag({40, 40});
    EXPECT_EQ(Aim(), engine::Vector3(0, 0, 0));
    // Time runs again before the second drag, so that one can only be stopped by the Win state.
    engine.GetTime().SetTimeScale(1);
    game->SetState(GameStates::Win);
    Drag({40, 40});
    EXPECT_EQ(Aim(), engine::Vector3(0, 0, 0));
}

TEST_F(PlayerTest, AHungryOrWorkingMonsterStaysInItsCube)
{
    struct Case {
        const char* what;
        int hunger;
        WorkingType work;
        const char* toast;  // null: thrown
    };
    // Hunger is checked before work, so the monster that is both starving and working gives the
    // hunger message. A hunger of 1 is already enough to be thrown.
    const Case cases[] = {
        {"starving", 0, WorkingType::None, "已经饿到站不起来哦"},
        {"starving and working", 0, WorkingType::Food, "已经饿到站不起来哦"},
        {"working", 5, WorkingType::Spring, "精灵在工作无法参与战斗"},
        {"fed and free", 1, WorkingType::None, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A message left by the case before would otherwise be read as this one's, above all where
        // no toast is expected.
        ClearToast();
        const std::shared_ptr<Capture> capture = HoldMonsterCube();
        // The slot is changed after its cube is in hand, so the refusal has to come from what the
        // slot says at the throw, not from what it said when the cube was taken out.
        capture->Hunger = c.hunger;
        capture->WorkingType = c.work;
        ASSERT_EQ(player->state, Player::States::Throw);
        const AThrowable* cube = player->character->throwable.Get();

        // The press and lift are the attempt to throw; the 10 pixels between them only turn the
        // aim by 2 degrees.
        Drag({10, 0});
        if (c.toast) {
            EXPECT_EQ(Toast(), c.toast);
            EXPECT_EQ(player->state, Player::States::Throw);
            EXPECT_EQ(player->character->throwable.Get(), cube) << "the cube stays in hand";
        } else {
            EXPECT_EQ(Toast(), "");
            EXPECT_EQ(player->state, Player::States::ThrowItem);
            // Puts the state back by hand, so that a case added after this one does not begin in
            // the middle of a throw.
            player->state = Player::States::None;
        }
    }
}

TEST_F(PlayerTest, AnEmptyCubeInHandIsForCapturing)
{
    parts.captureManager->CurCapture = parts.captureManager->GetEmptyCapture();
    player->character->ChangeItem(*cubeTemplate, parts.captureManager->CurCapture->Id);
    // Two frames are enough to see the change under way. The state settles only when the cube has
    // come, and settles on Capture because the slot is empty.
    Frames(2);
    EXPECT_EQ(player->state, Player::States::ChangingItem);
    Seconds(0.5f);
    EXPECT_EQ(player->state, Player::States::Capture);
}

TEST_F(PlayerTest, TheEmptyCubeButtonWaitsWhileACaptureFliesIntoTheCube)
{
    engine::GameObject species("Monster0");
    species.AddComponent<Monster>();
    parts.resourcesManager->AddMonster(0, *species.GetComponent<Monster>());
    CaptureManager& captures = *parts.captureManager;
    // One of the two empty slots will take the caught monster, which leaves one for the button to
    // offer afterwards.
    parts.menuAllCaptures->AddCaptureButton(captures.AddCapture());  // a second empty slot, for the button
    captures.CurCapture = captures.GetEmptyCapture();
    player->character->ChangeItem(*cubeTemplate, captures.CurCapture->Id);
    Seconds(0.6f);
    auto* cube = dynamic_cast<CaptureCube*>(player->character->throwable.Get());
    ASSERT_NE(cube, nullptr);
    auto* emptyButton = parts.monsterInventory->GetGameObject()->FindDescendant("BEmptyCaptureCube")
                            ->GetComponent<BEmptyCaptureCube>();
    ASSERT_EQ(emptyButton->GetCount(), 2);

    // The reference turns false once the cube is destroyed, which the raw pointer cannot tell. It
    // is how the end of the test sees that the full cube was put away.
    engine::Ref<CaptureCube> full = cube;
    cube->Capture(MonstersOf(0).front());  // the caught monster flies into the cube for a second
    Frames(1);
    ASSERT_EQ(player->state, Player::States::ChangingItem);
    // Pressed while the state is still ChangingItem. Taking it now would bring a second cube while
    // the first is receiving its monster.
    emptyButton->MonsterAction();
    // Covers the one-second flight and also the half second an item change takes, so a second cube
    // would have appeared by now if the press had been accepted.
    Seconds(1.5f);
    EXPECT_EQ(player->character->throwable.Get(), cube) << "the full cube is back in hand";
    EXPECT_EQ(player->character->captureCubePos->GetComponentsInChildren<CaptureCube>().size(), 1u)
        << "and no second cube came with it";
    EXPECT_EQ(player->state, Player::States::Throw) << "ready to throw the new monster";

    emptyButton->MonsterAction();  // the hand is free again: the press takes up the empty cube
    Seconds(0.6f);
    EXPECT_FALSE(full) << "put away for the empty one";
    ASSERT_NE(player->character->throwable.Get(), nullptr);
    // The first slot holds the new monster by now, so GetEmptyCapture gives the slot that is still
    // empty, and the cube in hand must carry its id.
    EXPECT_EQ(player->character->throwable->GetCaptureId(), captures.GetEmptyCapture()->Id);
    EXPECT_EQ(player->state, Player::States::Capture);
}

TEST_F(PlayerTest, HoldingWithAnEmptyCubeFiresTheBeamUntilTheFingerLifts)
{
    parts.captureManager->CurCapture = parts.captureManager->GetEmptyCapture();
    player->character->ChangeItem(*cubeTemplate, parts.captureManager->CurCapture->Id);
    Seconds(0.6f);
    ASSERT_EQ(player->state, Player::States::Capture);
    const auto* cube = dynamic_cast<CaptureCube*>(player->character->throwable.Get());
    ASSERT_NE(cube, nullptr);

    // The beam goes along the cube's up axis: the hand holds it pointing where the trainer aims.
    const engine::Vector3 forward = player->character->GetTransform().Forward();
    EXPECT_GT(glm::dot(cube->GetTransform().Up(), forward), 0.99f);

    auto& input = *engine.GetContext().Get<engine::Input>();
    input.PushPointerDown(0, {312, 420});
    Frames(1);
    EXPECT_NE(cube->GetCaptureLaser(), nullptr) << "a still press fires it";
    EXPECT_TRUE(player->character->animator->GetBool("capturing"));
    // One pixel of movement must not end the beam: it lasts as long as the finger is down, still
    // or not.
    input.PushPointerMove(0, {313, 420});
    Frames(3);
    EXPECT_NE(cube->GetCaptureLaser(), nullptr);
    input.PushPointerUp(0, {313, 420});
    Frames(2);
    EXPECT_EQ(cube->GetCaptureLaser(), nullptr);
    EXPECT_FALSE(player->character->animator->GetBool("capturing"));
    EXPECT_EQ(player->state, Player::States::Capture) << "the empty cube stays in hand";
}

TEST_F(PlayerTest, ReleasingThrowsTheCubeForwardWhenTheAnimationLetsGo)
{
    HoldMonsterCube();
    const AThrowable* cube = player->character->throwable.Get();
    ASSERT_NE(cube, nullptr);
    // Half a pixel is 0.1 degree, so the throw goes almost straight along z, the axis measured
    // below.
    Drag({0, 0.5f});
    ASSERT_EQ(player->state, Player::States::ThrowItem);
    // The state changes on the release, but the cube stays a child of the hand until the animation
    // lets go of it, and only then moves under the map.
    EXPECT_TRUE(cube->GetGameObject()->IsChildOf(*player->character->captureCubePos)) << "not before the release";
    Seconds(0.5f);
    EXPECT_EQ(cube->GetGameObject()->GetParent(), CurrentMap()->GetGameObject()) << "on its way onto the map";
    const float z = cube->GetTransform().GetPosition().z;
    Frames(2);
    EXPECT_GT(cube->GetTransform().GetPosition().z, z + 0.5f) << "flying forward";
}

TEST_F(PlayerTest, AChangeWithinHalfASecondGivesOnlyTheSecondItem)
{
    // The callback notes each item that is really made. The first change would give its item at
    // 0.5 s, but the second, asked for at 0.3 s, replaces it, so at 0.9 s only id 2 is in the
    // list.
    std::vector<int> spawned;
    player->character->ChangeItem(*cubeTemplate, 1, [&](AThrowable* item) { spawned.push_back(item->GetCaptureId()); });
    Seconds(0.3f);
    player->character->ChangeItem(*cubeTemplate, 2, [&](AThrowable* item) { spawned.push_back(item->GetCaptureId()); });
    Seconds(0.6f);
    EXPECT_EQ(spawned, std::vector<int>{2});
    EXPECT_EQ(player->character->captureCubePos->GetComponentsInChildren<CaptureCube>().size(), 1u);
}

TEST_F(PlayerTest, LosingAfterTheWinDoesNothing)
{
    game->SetState(GameStates::Win);
    player->Lose();
    EXPECT_EQ(game->state(), GameStates::Win);
    game->SetState(GameStates::Playing);
    player->Lose();
    EXPECT_EQ(game->state(), GameStates::Lose);
    // One end of game for the win and one for the loss. The call to Lose during Win must add none.
    EXPECT_EQ(utility->GetGameEndCount(), 2);
}

TEST_F(PlayerTest, FavorPanelsFollowOneAnotherThenTheMiniVideoShowsAtHome)
{
    engine::GameObject species("Monster0");
    species.AddComponent<Monster>();
    parts.resourcesManager->AddMonster(0, *species.GetComponent<Monster>());
    std::vector<std::shared_ptr<Capture>> unhappy;
    for (int i = 0; i < 3; ++i) unhappy.push_back(parts.captureManager->AddCapture(0));
    // Slots 0 and 2 have no favor left and slot 1 keeps its own, so the prompts must pass over the
    // middle one and the count is 2.
    unhappy[0]->MonsterLife = 0;
    unhappy[2]->MonsterLife = 0;

    MenuMonsterFavor& prompt = *game->menuMonsterFavor;
    game->SetState(GameStates::Home);
    QvCanvas::HideMiniVideo();  // as the way home hides it when a prompt is due
    player->ShowMonsterFavor();
    EXPECT_EQ(player->FavorZeroMonsterCount, 2) << "counted at once, for the back button";
    Frames(2);
    ASSERT_TRUE(prompt.IsDisplayed());
    EXPECT_EQ(prompt.capture, unhappy[0]) << "the second waits for the first to close";
    // Closing a prompt is what lets the next one open, so each Hide is followed by frames for the
    // queue to move on.
    prompt.Hide();
    Frames(2);
    ASSERT_TRUE(prompt.IsDisplayed());
    EXPECT_EQ(prompt.capture, unhappy[2]);
    EXPECT_FALSE(QvCanvas::IsShowingMiniVideo) << "not between two prompts";
    prompt.Hide();
    Frames(2);
    EXPECT_FALSE(prompt.IsDisplayed());
    EXPECT_TRUE(QvCanvas::IsShowingMiniVideo) << "back after the last prompt";
}

}  // namespace
