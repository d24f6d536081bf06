/*
 * Pins down how a rigidbody moves: forces, kinematic control, drag, constraints, sleep,
 * explosions, scaling and layer filtering. Most tests place bodies, change a setting or push them,
 * run fixed steps, and compare the position or velocity with a value worked out by hand. The
 * expected numbers rest on a fixed step of 0.02 s and gravity of 9.81. Pushes show in the velocity
 * at once, before any step, so the force tests read it straight after the call.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, ThrowInTheDefaultForceModeLeavesAt19ForwardAnd3Up)
{
    // As the character throws: a kinematic cube in the hand, made dynamic, pushed once.
    GameObject hand("Hand");
    GameObject* cubeTemplate = hand.CreateChild("Cube");
    cubeTemplate->AddComponent<BoxCollider>(Vector3(0.3f));
    cubeTemplate->AddComponent<Rigidbody>()->SetIsKinematic(true);

    // Only the cube is copied out of the hand. The copy has no rotation, so its up is +y and its
    // forward is +z in the push below.
    GameObject* cube = scene().Instantiate(*cubeTemplate, Vector3(0, 1.5f, 0), Quaternion(1, 0, 0, 0));
    auto* body = cube->GetComponent<Rigidbody>();
    Steps(3);
    ExpectNear(body->GetPosition(), {0, 1.5f, 0}, 1e-5f, "kinematic in the hand");

    body->SetIsKinematic(false);
    const Transform& t = cube->GetTransform();
    // The default mode scales by the step and divides by the mass: 150 x 0.02 = 3 up and 950 x
    // 0.02 = 19 forward for 1 kg.
    body->AddForce(t.Up() * 150.0f + t.Forward() * 950.0f);
    ExpectNear(body->GetVelocity(), {0, 3, 19}, 1e-4f, "right after the push");

    Steps(1);
    // One step of gravity takes about 0.196 m/s off the upward speed, leaving about 2.804.
    const float g = 9.81f * dt();
    ExpectNear(body->GetVelocity(), {0, 3 - g, 19}, 1e-3f, "one step later, gravity only");
    EXPECT_NEAR(cube->GetTransform().GetPosition().z, 19 * dt(), 1e-3f) << "the transform follows the body";
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsDocumented)
{
    // A mass of 2 tells apart the modes that divide by mass from those that don't: the same 950
    // gives 950 x 0.02 / 2 = 9.5 as a force and 19 as an acceleration.
    struct Case {
        ForceMode mode;
        float mass;
        Vector3 force;
        Vector3 velocity;  // expected change, at once
    } cases[] = {
        {ForceMode::Force, 2, {0, 150, 950}, {0, 1.5f, 9.5f}},        // force x dt / m
        {ForceMode::Acceleration, 2, {0, 150, 950}, {0, 3, 19}},      // force x dt
        {ForceMode::Impulse, 2, {4, 0, -2}, {2, 0, -1}},              // force / m
        {ForceMode::VelocityChange, 2, {4, 0, -2}, {4, 0, -2}},       // force
    };
    float x = 0;
    for (const Case& c : cases) {
        GameObject* go = DynamicBox("Body", {x += 5, 10, 0}, c.mass);
        auto* body = go->GetComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->AddForce(c.force, c.mode);
        ExpectNear(body->GetVelocity(), c.velocity, 1e-4f, "mode");
    }
}

TEST_F(PhysicsTest, KinematicBodyIgnoresGravityAndForcesAndFollowsItsTransform)
{
    BoxGround();
    GameObject* go = DynamicBox("Kinematic", {0, 3, 0});
    auto* body = go->GetComponent<Rigidbody>();
    body->SetIsKinematic(true);

    // None of these three calls may leave a trace: a stored push or velocity would show up in the
    // second that follows.
    body->AddForce({0, 500, 0});
    body->AddForce({0, 500, 0}, ForceMode::VelocityChange);
    body->SetVelocity({5, 5, 5});
    Seconds(1);
    ExpectNear(body->GetPosition(), {0, 3, 0}, 1e-5f, "no gravity, no force");
    ExpectNear(body->GetVelocity(), {0, 0, 0}, 1e-5f);

    // Moved by its transform (a parent carrying it): the body follows at the next step.
    GameObject* carrier = scene().CreateGameObject("Carrier");
    // Parented while the carrier is still at the origin, so the cube stays at (0, 3, 0). The
    // carrier's move then shifts it by (4, 0, -2).
    go->SetParent(carrier);
    carrier->GetTransform().SetPosition({4, 0, -2});
    Steps(1);
    ExpectNear(body->GetPosition(), {4, 3, -2}, 1e-4f, "followed its transform");
    ExpectNear(go->GetTransform().GetPosition(), {4, 3, -2}, 1e-4f, "and the transform is left alone");

    // A dynamic box dropped on it rests on it: the body is solid where the transform put it.
    GameObject* box = DynamicBox("Box", {4, 5, -2});
    Seconds(2);
    EXPECT_NEAR(box->GetTransform().GetPosition().y, 4.0f, 0.05f);
}

TEST_F(PhysicsTest, MovePositionMovesAKinematicBodyWithVelocity)
{
    GameObject* go = DynamicBox("Mover", {0, 1, 0});
    auto* body = go->GetComponent<Rigidbody>();
    body->SetIsKinematic(true);
    Steps(1);
    // Covering 0.2 m in one step of 0.02 s means a velocity of 10 m/s, which a plain teleport
    // wouldn't report.
    body->MovePosition({0.2f, 1, 0});
    Steps(1);
    ExpectNear(go->GetTransform().GetPosition(), {0.2f, 1, 0}, 1e-4f);
    EXPECT_NEAR(body->GetVelocity().x, 0.2f / dt(), 1e-2f) << "moved, not teleported";
}

TEST_F(PhysicsTest, SwitchingBetweenKinematicAndDynamicKeepsTheBodyMoving)
{
    BoxGround();
    GameObject* go = DynamicBox("Body", {0, 10, 0});
    auto* body = go->GetComponent<Rigidbody>();
    const auto height = [&] { return go->GetTransform().GetPosition().y; };

    for (int round = 0; round < 3; ++round) {
        const float before = height();
        // Ten steps of free fall from rest cover about 0.2 m, far more than the 0.01 asked for.
        Steps(10);
        EXPECT_LT(height(), before - 0.01f) << "falls while dynamic, round " << round;

        body->SetIsKinematic(true);
        const float held = height();
        Steps(10);
        EXPECT_FLOAT_EQ(height(), held) << "held while kinematic, round " << round;
        ExpectNear(body->GetVelocity(), {0, 0, 0}, 1e-5f);

        // Carried up by its transform while kinematic, then let go.
        go->GetTransform().SetPosition({0, 10, 0});
        // Run while the body is still kinematic, so that it follows its transform up to y = 10
        // before it turns dynamic and the next round starts from there.
        Steps(1);
        body->SetIsKinematic(false);
    }
    body->AddForce({0, 0, 100}, ForceMode::VelocityChange);
    // One step at 100 m/s is 2 m, so the bound of 1 leaves room.
    Steps(1);
    EXPECT_GT(go->GetTransform().GetPosition().z, 1.0f) << "forces act again after the switch";
}

TEST_F(PhysicsTest, DragAndConstraintsShapeTheMotion)
{
    GameObject* dragged = DynamicBox("Dragged", {0, 10, 0});
    auto* drag = dragged->GetComponent<Rigidbody>();
    drag->SetUseGravity(false);
    drag->SetDrag(1);
    drag->SetVelocity({10, 0, 0});
    // With a drag of 1 the speed goes from 10 to 10 / 1.02, about 9.804.
    Steps(1);
    EXPECT_NEAR(drag->GetVelocity().x, 10 / (1 + dt()), 1e-3f) << "divided by 1 + drag x dt per step";

    GameObject* rail = DynamicBox("Rail", {5, 10, 10});
    auto* onRail = rail->GetComponent<Rigidbody>();
    // Gravity stays on and a spin is set below, so that both locks have something to resist.
    // Movement along x is left free: 1 m/s for 1 s takes it from 5 to 6.
    onRail->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    onRail->SetVelocity({1, 0, 0});
    onRail->SetAngularVelocity({0, 3, 0});
    Seconds(1);
    EXPECT_NEAR(rail->GetTransform().GetPosition().y, 10, 1e-4f) << "gravity cannot move it down";
    EXPECT_NEAR(rail->GetTransform().GetPosition().x, 6, 1e-3f) << "but it slides along x";
    ExpectNear(rail->GetTransform().GetEulerAngles(), {0, 0, 0}, 1e-3f, "and does not turn");
}

TEST_F(PhysicsTest, SleepingBodiesWakeWhenTheirGroundGoes)
{
    GameObject* ground = BoxGround();
    GameObject* box = DynamicBox("Box", {0, 0.5f, 0});
    auto* body = box->GetComponent<Rigidbody>();
    Seconds(3);
    ASSERT_TRUE(body->IsSleeping()) << "at rest for more than 2 s";
    // The version stands for writes to the transform: if it is unchanged after a second of frames,
    // nothing wrote to it, not even the same pose.
    const std::uint64_t version = box->GetTransform().GetVersion();
    Seconds(1);
    EXPECT_EQ(box->GetTransform().GetVersion(), version) << "a sleeping body costs no transform writes";

    // No contact is left to wake the box, so removing the ground has to do it. Half a second of
    // fall then takes it from 0.5 to about -0.75.
    ground->SetActive(false);
    Seconds(0.5f);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_LT(box->GetTransform().GetPosition().y, -0.5f) << "fell";

    // Sleep holds a body even with nothing under it, and gravity acts again only after WakeUp.
    body->Sleep();
    const Vector3 held = box->GetTransform().GetPosition();
    Steps(5);
    ExpectNear(box->GetTransform().GetPosition(), held, 1e-6f, "put to sleep in mid-air");
    body->WakeUp();
    Steps(5);
    EXPECT_LT(box->GetTransform().GetPosition().y, held.y);
}

TEST_F(PhysicsTest, ExplosionPushesAwayWithFalloffAndLift)
{
    // Bodies at rest around a blast at the origin, radius 10, lifted by an upward modifier of 2.
    struct Case {
        Vector3 position;
        bool pushed;
    } cases[] = {{{3, 0, 0}, true}, {{0, 0, -6}, true}, {{12, 0, 0}, false}};
    std::vector<Rigidbody*> bodies;
    for (const Case& c : cases) {
        auto* body = DynamicBox("Body", c.position)->GetComponent<Rigidbody>();
        body->SetUseGravity(false);
        // No step is run in this test, so the velocities read below come from the blast alone.
        body->AddExplosionForce(20, {0, 0, 0}, 10, 2, ForceMode::Impulse);
        bodies.push_back(body);
    }
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const Vector3 v = bodies[i]->GetVelocity();
        if (!cases[i].pushed) {
            ExpectNear(v, {0, 0, 0}, 1e-6f, "beyond the radius");
            continue;
        }
        const Vector3 away = glm::normalize(cases[i].position);
        EXPECT_GT(glm::dot(v, away), 0) << "pushed away, case " << i;
        EXPECT_GT(v.y, 0) << "lifted by the modifier, case " << i;
    }
    // The second body's nearest face is 5.5 m away, which gives 20 x (1 - 5.5 / 10) = 9 against 15
    // for the first. The lift turns the push without adding to its size.
    EXPECT_GT(glm::length(bodies[0]->GetVelocity()), glm::length(bodies[1]->GetVelocity())) << "closer is pushed harder";
    // Falloff from the nearest point of the body (2.5 m away): 20 x (1 - 2.5 / 10) for a 1 kg body.
    EXPECT_NEAR(glm::length(bodies[0]->GetVelocity()), 15.0f, 1e-3f);
}

TEST_F(PhysicsTest, ScaleAnimationRebuildsTheShapeWithoutNewContacts)
{
    BoxGround();
    GameObject* cube = DynamicBox("Cube", {0, 0.5f, 0});
    auto* recorder = cube->AddComponent<ContactRecorder>();
    Seconds(0.5f);
    EXPECT_NEAR(cube->GetTransform().GetPosition().y, 0.5f, 0.02f);
    // Sets the baseline: the counts after the growth mean something only if exactly one contact
    // began here.
    ASSERT_EQ(recorder->Count(ContactRecorder::Kind::CollisionEnter), 1);

    // Grows to three times its size over 1 s, as a thrown cube does, while resting on the ground.
    for (int i = 1; i <= 50; ++i) {
        // Fifty steps of 0.02 s make up the second. The scale goes from 1.04 in the first step to
        // 3 in the last.
        cube->GetTransform().SetLocalScale(Vector3(1 + 2 * i / 50.0f));
        Steps(1);
    }
    Seconds(0.5f);
    EXPECT_NEAR(cube->GetTransform().GetPosition().y, 1.5f, 0.05f) << "the grown cube stands on the ground";
    EXPECT_EQ(recorder->Count(ContactRecorder::Kind::CollisionEnter), 1) << "still the same contact";
    EXPECT_EQ(recorder->Count(ContactRecorder::Kind::CollisionExit), 0);
    // The grown cube is centred at 1.5 with its top at 3. A shape still at its old size would be
    // hit at 2.
    auto hit = world.Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 3.0f, 0.05f);
    EXPECT_EQ(hit->rigidbody, cube->GetComponent<Rigidbody>());
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOther)
{
    GameObject* ground = BoxGround();
    ground->SetLayer(9);
    // Set as (8, 9) and read back as (9, 8), since the rule holds for the pair in either order.
    world.IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(world.GetIgnoreLayerCollision(9, 8));
    GameObject* ghost = DynamicBox("Ghost", {0, 1, 0});
    ghost->SetLayer(8);
    // Stays off layer 8, which shows that the ground still stops everything but the ignored pair.
    GameObject* solid = DynamicBox("Solid", {3, 1, 0});
    Seconds(1);
    EXPECT_LT(ghost->GetTransform().GetPosition().y, -1.0f) << "fell through";
    EXPECT_NEAR(solid->GetTransform().GetPosition().y, 0.5f, 0.02f) << "landed";

    world.IgnoreLayerCollision(8, 9, false);
    ghost->GetTransform().SetPosition({0, 1, 0});
    // Clears the speed gained in the fall, about 9.8 m/s, so the second drop starts from rest like
    // the first.
    ghost->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    Seconds(1);
    EXPECT_NEAR(ghost->GetTransform().GetPosition().y, 0.5f, 0.02f) << "collides again";
}

}  // namespace
}  // namespace physics_test
