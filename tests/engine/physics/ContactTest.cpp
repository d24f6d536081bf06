/*
 * Checks which collision and trigger callbacks physics delivers, to whom, how often and with what
 * data. A ContactRecorder on an object stores each callback as an entry, and the tests step the
 * world and then read the entries from both sides of a contact. Some tests act from inside a
 * callback, destroying, disabling or freezing objects, to show what is still delivered afterwards.
 * Enter is expected once per contact, however long the objects keep touching.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using Kind = ContactRecorder::Kind;

class GroundContactTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter picks the ground's collider, true for the mesh and false for the box, so the
    // same expectations run against both.
    GameObject* Ground() { return GetParam() ? MeshGround() : BoxGround(); }
};

TEST_P(GroundContactTest, ThrownCubeReportsItsFirstGroundContactOnceToBothSides)
{
    GameObject* ground = Ground();
    auto* groundRecorder = ground->AddComponent<ContactRecorder>();
    GameObject* cube = DynamicBox("Cube", {0, 1, 0});
    auto* recorder = cube->AddComponent<ContactRecorder>();
    auto* body = cube->GetComponent<Rigidbody>();
    body->AddForce({0, 150, 950});

    Seconds(0.4f);
    // Rules out a contact reported before the cube has come down.
    EXPECT_TRUE(recorder->entries.empty()) << "still in the air";
    Seconds(6);

    // Seconds of flying, sliding and resting give a single Enter. The count is asserted first
    // because First is dereferenced on the next line.
    ASSERT_EQ(recorder->Count(Kind::CollisionEnter), 1);
    const ContactRecorder::Entry& hit = *recorder->First(Kind::CollisionEnter);
    EXPECT_EQ(hit.other.Get(), ground->GetComponent<Collider>());
    EXPECT_EQ(hit.collision.rigidbody, nullptr) << "the ground is static";
    ASSERT_GT(hit.collision.contactCount, 0);
    ExpectNear(hit.collision.contacts[0].normal, {0, 1, 0}, 0.05f, "from the ground towards the cube");
    // The velocity is that of the other side as seen from the cube: the cube falls, so the ground
    // seems to rise, and the cube flies forward, so z is negative here.
    EXPECT_GT(hit.collision.relativeVelocity.y, 3.0f) << "the ground comes up at the falling cube";
    EXPECT_GT(hit.collision.relativeVelocity.z, -19.5f);

    ASSERT_EQ(groundRecorder->Count(Kind::CollisionEnter), 1);
    const ContactRecorder::Entry& seen = *groundRecorder->First(Kind::CollisionEnter);
    EXPECT_EQ(seen.other.Get(), cube->GetComponent<Collider>());
    // From the ground's side the other party has a body, while the cube's entry names none, since
    // the ground is static.
    EXPECT_EQ(seen.collision.rigidbody, body);
    EXPECT_EQ(seen.frame, hit.frame);
    // The normal points towards the object that receives the callback, so the two sides see
    // opposite signs.
    ExpectNear(seen.collision.contacts[0].normal, {0, -1, 0}, 0.05f, "seen from the ground");
    EXPECT_LT(seen.collision.relativeVelocity.y, -3.0f);

    EXPECT_NEAR(cube->GetTransform().GetPosition().y, 0.5f, 0.02f) << "came to rest on the ground";
    EXPECT_GT(cube->GetTransform().GetPosition().z, 5.0f) << "after flying forward";
}

INSTANTIATE_TEST_SUITE_P(BoxAndMeshGround, GroundContactTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Mesh" : "Box"; });

TEST_F(PhysicsTest, TriggerReportsEnterAndExitToBothSides)
{
    GameObject* zone = Box("Zone", {0, 5, 0}, {4, 1, 4});
    // One step with the zone still solid, so that the switch changes a collider the world already
    // knows.
    Steps(1);
    zone->GetComponent<Collider>()->SetIsTrigger(true);  // a solid collider turned into a trigger
    auto* zoneRecorder = zone->AddComponent<ContactRecorder>();
    // A static collider inside the zone: static things never trigger.
    Box("Post", {1.5f, 5, 1.5f}, {0.2f, 0.2f, 0.2f});

    GameObject* ball = scene().CreateGameObject("Ball");
    ball->GetTransform().SetPosition({0, 8, 0});
    ball->AddComponent<SphereCollider>(0.25f);
    ball->AddComponent<Rigidbody>();
    auto* ballRecorder = ball->AddComponent<ContactRecorder>();

    Seconds(2);  // falls through the zone, nothing stops it
    EXPECT_LT(ball->GetTransform().GetPosition().y, 0.0f) << "a trigger does not stop anything";
    EXPECT_EQ(zoneRecorder->Count(Kind::TriggerEnter), 1);
    EXPECT_EQ(zoneRecorder->Count(Kind::TriggerExit), 1);
    // The post lies fully inside the zone, so a static pair would have shown up here as a third
    // entry.
    EXPECT_EQ(zoneRecorder->entries.size(), 2u) << "no collision callbacks, nothing from the post";
    EXPECT_EQ(zoneRecorder->entries[0].other.Get(), ball->GetComponent<Collider>());
    EXPECT_EQ(ballRecorder->Count(Kind::TriggerEnter), 1);
    EXPECT_EQ(ballRecorder->Count(Kind::TriggerExit), 1);
    EXPECT_EQ(ballRecorder->entries[0].other.Get(), zone->GetComponent<Collider>());
    EXPECT_LT(zoneRecorder->entries[0].frame, zoneRecorder->entries[1].frame);

    // A kinematic body carried through the zone by its transform triggers too.
    GameObject* carried = DynamicBox("Carried", {-6, 5, 0});
    carried->GetComponent<Rigidbody>()->SetIsKinematic(true);
    // Drops the ball's two entries, so the counts below belong to the carried box alone.
    zoneRecorder->entries.clear();
    for (int i = 0; i < 12; ++i) {
        // Twelve steps of 1 m lead from x = -6 to x = 6. The zone spans -2 to 2, so a step of 1 m
        // cannot jump over it.
        carried->GetTransform().Translate({1, 0, 0}, Space::World);
        Steps(1);
    }
    EXPECT_EQ(zoneRecorder->Count(Kind::TriggerEnter), 1);
    EXPECT_EQ(zoneRecorder->Count(Kind::TriggerExit), 1);
}

TEST_F(PhysicsTest, ListenersMayDestroyAndDisableDuringCallbacks)
{
    // Three cubes land on one ground in the same step. The first callback destroys the ground at
    // once, disables the other cubes' colliders and destroys its own cube at the end of the frame:
    // nothing may be delivered for them after it.
    std::vector<GameObject*> cubes;
    // Equal heights and a spacing of 3 m make the cubes land together without touching each other.
    for (int i = 0; i < 3; ++i) cubes.push_back(DynamicBox("Cube", {3.0f * i, 0.6f, 0}));
    GameObject* ground = BoxGround();  // after the cubes: their contacts are delivered first
    int groundCalls = 0;
    ground->AddComponent<ContactRecorder>()->onEnter = [&](ContactRecorder&, Collider&) { ++groundCalls; };
    int calls = 0;
    // Holds its state by reference, so the copies given to the three cubes share one call counter.
    const auto sabotage = [&](ContactRecorder& self, Collider& other) {
        ++calls;
        EXPECT_EQ(other.GetGameObject(), ground);
        scene().DestroyImmediate(ground);
        for (GameObject* cube : cubes)
            if (cube != self.GetGameObject()) cube->GetComponent<Collider>()->SetEnabled(false);
        // Unlike DestroyImmediate above, this waits for the end of the frame, so the recorder
        // whose callback is running stays alive until then.
        scene().Destroy(self.GetGameObject());
    };
    for (GameObject* cube : cubes) cube->AddComponent<ContactRecorder>()->onEnter = sabotage;
    // A plain pointer would dangle once the cube is destroyed; the Ref turns false instead and can
    // be tested.
    Ref<GameObject> first(cubes[0]);

    Seconds(0.5f);
    EXPECT_EQ(calls, 1) << "the first callback took away what the others would have reported";
    EXPECT_EQ(groundCalls, 0);
    EXPECT_FALSE(first) << "destroyed at the end of its frame";
    EXPECT_EQ(world.GetStaticColliderCount(), 0u);
    EXPECT_EQ(world.GetTouchingPairCount(), 0u);
    // Disabling a collider leaves its body in the world, so the two cubes still count and go on
    // falling.
    EXPECT_EQ(world.GetBodyCount(), 2u) << "the two other cubes, without colliders";
    EXPECT_LT(cubes[1]->GetTransform().GetPosition().y, 0.0f) << "nothing holds them up any more";
}

TEST_F(PhysicsTest, BodyMadeKinematicInItsContactCallbackStopsWhereItHit)
{
    // A potion breaks on its first contact and stays where it hit.
    BoxGround();
    GameObject* potion = DynamicBox("Potion", {0, 2, 0});
    auto* body = potion->GetComponent<Rigidbody>();
    auto* recorder = potion->AddComponent<ContactRecorder>();
    recorder->onEnter = [&](ContactRecorder&, Collider&) { body->SetIsKinematic(true); };
    // The sideways push makes the test stricter: a body that was not stopped would slide on along
    // the ground.
    body->AddForce({0, 0, 500});

    Seconds(2);
    ASSERT_EQ(recorder->Count(ContactRecorder::Kind::CollisionEnter), 1);
    // The exit comes from the change to kinematic, not from the potion leaving the ground.
    EXPECT_EQ(recorder->Count(ContactRecorder::Kind::CollisionExit), 1) << "a kinematic body does not touch static ones";
    const Vector3 stopped = potion->GetTransform().GetPosition();
    // The body stops inside the step of the impact, before the overlap is pushed out, so the
    // height gets a wider tolerance.
    EXPECT_NEAR(stopped.y, 0.5f, 0.1f) << "on the ground, as deep as the impact step left it";
    Seconds(1);
    ExpectNear(potion->GetTransform().GetPosition(), stopped, 1e-5f, "stays");
}

TEST_F(PhysicsTest, CompoundBodyReportsWhichChildTouched)
{
    BoxGround();
    GameObject* root = scene().CreateGameObject("Dumbbell");
    root->GetTransform().SetPosition({0, 2, 0});
    auto* body = root->AddComponent<Rigidbody>();
    auto* recorder = root->AddComponent<ContactRecorder>();
    // The position is given in world space: the root is at height 2 and this box at 1. It has no
    // body of its own and joins the root's.
    GameObject* low = Box("Low", {0, 1, 0}, {1, 1, 1}, root);    // hangs 1 m below the root
    GameObject* high = Box("High", {0, 3, 0}, {1, 1, 1}, root);
    auto* lowRecorder = low->AddComponent<ContactRecorder>();

    Seconds(2);
    // The root has no collider, so what it records comes from its children.
    ASSERT_EQ(recorder->Count(Kind::CollisionEnter), 1) << "the body's object hears of its child's contact";
    EXPECT_EQ(lowRecorder->Count(Kind::CollisionEnter), 1);
    // The upper box has no recorder, and the lookup does not find the one on its parent.
    EXPECT_EQ(high->GetComponent<ContactRecorder>(), nullptr);
    EXPECT_EQ(low->GetComponent<Collider>()->GetAttachedRigidbody(), body);
    EXPECT_EQ(high->GetComponent<Collider>()->GetAttachedRigidbody(), body);
    // The pair rests on its lower box: the root stands 1 m above the ground's top plus half a box.
    EXPECT_NEAR(root->GetTransform().GetPosition().y, 1.5f, 0.05f);

    // At rest the root is at 1.5, the upper box is centred at 2.5 and its top is at 3. A ray from
    // above meets it first and does not get to the lower box.
    auto hit = world.Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, high->GetComponent<Collider>());
    // The hit names the child's collider but the root's body, so callers can tell the part from
    // the whole.
    EXPECT_EQ(hit->rigidbody, body);
}

}  // namespace
}  // namespace physics_test
