/*
 * Checks what raycasts and sphere overlaps report, and when objects enter or leave the world they
 * search. Most checks query straight after a change, without a frame in between, so they also
 * prove that the world is up to date at once. Frames are run only where time matters: for a
 * deferred Destroy, for a template that must stay out, and for the motion of its copies. Collider
 * and body counts back up the query results.
 */
#include "PhysicsFixture.h"

#include <algorithm>

#include "engine/physics/CapsuleCollider.h"

namespace physics_test {
namespace {

// Matches by owning object, not by collider, which is why the two halves of a pair below are
// separate child objects.
bool Contains(const std::vector<Collider*>& found, const GameObject* object)
{
    return std::any_of(found.begin(), found.end(), [&](Collider* c) { return c->GetGameObject() == object; });
}

TEST_F(PhysicsTest, RaycastReportsTheNearestColliderAndNothingPastAMiss)
{
    GameObject* far = Box("Far", {0, 0, 20});
    GameObject* near = DynamicBox("Near", {0, 0, 5});
    near->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* zone = Box("Zone", {0, 0, 2});
    zone->GetComponent<Collider>()->SetIsTrigger(true);

    // Near is centred at z = 5 with a half size of 0.5, so its face is at 4.5. The distance comes
    // back in metres: measured in lengths of the direction vector it would be 1.5.
    auto hit = world.Raycast({0, 0, 0}, {0, 0, 3});  // direction of any length, unlimited distance
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near->GetComponent<Collider>()) << "the nearer one, triggers ignored";
    EXPECT_EQ(hit->rigidbody, near->GetComponent<Rigidbody>());
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    ExpectNear(hit->point, {0, 0, 4.5f}, 1e-3f);
    ExpectNear(hit->normal, {0, 0, -1}, 1e-3f);

    // The limits 4.4 and 4.6 bracket the face at 4.5. The ray at y = 2 clears boxes whose tops are
    // at y = 0.5. With layer 8 masked out the ray goes on through Near to Far, and with triggers
    // included it stops at Zone, whose face is at 1.5.
    struct Case {
        const char* what;
        Vector3 origin, direction;
        float maxDistance;
        LayerMask mask;
        bool triggers;
        const GameObject* expected;  // null: no hit
    } cases[] = {
        {"too short", {0, 0, 0}, {0, 0, 1}, 4.4f, AllLayers, false, nullptr},
        {"just long enough", {0, 0, 0}, {0, 0, 1}, 4.6f, AllLayers, false, near},
        {"away from everything", {0, 0, 0}, {0, 0, -1}, PhysicsWorld::Infinity, AllLayers, false, nullptr},
        {"passes beside", {0, 2, 0}, {0, 0, 1}, PhysicsWorld::Infinity, AllLayers, false, nullptr},
        {"triggers included", {0, 0, 0}, {0, 0, 1}, PhysicsWorld::Infinity, AllLayers, true, zone},
        {"near one's layer masked out", {0, 0, 0}, {0, 0, 1}, PhysicsWorld::Infinity, ~LayerBit(8), false, far},
        {"from far away", {0, 0, -5000}, {0, 0, 1}, PhysicsWorld::Infinity, AllLayers, false, near},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, PhysicsWorld::Infinity, AllLayers, false, nullptr},
    };
    near->SetLayer(8);  // read live by queries
    for (const Case& c : cases) {
        auto result = world.Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers);
        // A miss has no hit to dereference, so these cases end here.
        if (!c.expected) {
            EXPECT_FALSE(result) << c.what;
            continue;
        }
        // ASSERT leaves the whole test, not just this case, since the next line would read an
        // empty result.
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->collider->GetGameObject(), c.expected) << c.what;
    }
}

TEST_F(PhysicsTest, OverlapSphereFindsWhatIsInsideAndNotOutside)
{
    GameObject* ground = MeshGround();
    GameObject* inside = Box("Inside", {1, 0.5f, 0});
    GameObject* grazing = Box("Grazing", {0, 0.5f, 3.4f});  // its near face 2.9 m from the centre
    GameObject* outside = Box("Outside", {0, 0.5f, 3.6f});  // 3.1 m
    GameObject* capsule = scene().CreateGameObject("Capsule");
    // Its centre is about 2.55 m from the centre of the sphere, well within the radius of 3.
    capsule->GetTransform().SetPosition({-2.5f, 1, 0});
    capsule->AddComponent<CapsuleCollider>(0.5f, 2.0f);
    capsule->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // One body, two colliders: one inside, one outside the sphere.
    GameObject* root = scene().CreateGameObject("Pair");
    root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // The near faces of the pair are 1.5 m and 5.5 m from the sphere's centre, so a search that
    // reported whole bodies instead of colliders would wrongly include the second.
    GameObject* pairNear = Box("PairNear", {0, 0.5f, -2}, {1, 1, 1}, root);
    GameObject* pairFar = Box("PairFar", {0, 0.5f, -6}, {1, 1, 1}, root);
    GameObject* zone = Box("Zone", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
    zone->GetComponent<Collider>()->SetIsTrigger(true);

    // The centre is 0.5 m above the ground plane, so the sphere cuts through the mesh.
    const std::vector<Collider*> found = world.OverlapSphere({0, 0.5f, 0}, 3);
    EXPECT_TRUE(Contains(found, ground));
    EXPECT_TRUE(Contains(found, inside));
    EXPECT_TRUE(Contains(found, grazing));
    EXPECT_FALSE(Contains(found, outside));
    EXPECT_TRUE(Contains(found, capsule));
    EXPECT_TRUE(Contains(found, pairNear));
    EXPECT_FALSE(Contains(found, pairFar)) << "the body's other child is out of reach";
    EXPECT_FALSE(Contains(found, zone)) << "triggers only on request";
    // The five are ground, inside, grazing, capsule and pairNear. A duplicate would pass the
    // Contains checks and show up only in this count.
    EXPECT_EQ(found.size(), 5u) << "each collider once";

    EXPECT_TRUE(Contains(world.OverlapSphere({0, 0.5f, 0}, 3, AllLayers, true), zone));
    inside->SetLayer(3);
    EXPECT_FALSE(Contains(world.OverlapSphere({0, 0.5f, 0}, 3, ~LayerBit(3)), inside));
    EXPECT_TRUE(world.OverlapSphere({0, 50, 0}, 1).empty());
}

TEST_F(PhysicsTest, DeactivatedOrDestroyedObjectsLeaveTheWorldAtOnce)
{
    GameObject* wall = Box("Wall", {0, 0, 5});
    GameObject* mover = DynamicBox("Mover", {0, 0, 10});
    // Casts a new ray on each call, so every check sees the world as it is at that moment. A miss
    // gives an empty name.
    const auto hitName = [&]() -> std::string {
        auto hit = world.Raycast({0, 0, 0}, {0, 0, 1});
        return hit ? hit->collider->GetGameObject()->GetName() : "";
    };
    EXPECT_EQ(hitName(), "Wall") << "new colliders are in the world from the first query on";

    wall->SetActive(false);
    EXPECT_EQ(hitName(), "Mover") << "in the same frame";
    // Wall was the only static collider, as Mover's belongs to a body.
    EXPECT_EQ(world.GetStaticColliderCount(), 0u);
    wall->SetActive(true);
    EXPECT_EQ(hitName(), "Wall");

    wall->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(hitName(), "Mover");
    wall->GetComponent<Collider>()->SetEnabled(true);

    mover->SetActive(false);
    EXPECT_EQ(world.GetBodyCount(), 0u);
    mover->SetActive(true);
    // The sphere of radius 0.2 lies wholly inside the 1 m box, so this also shows that colliders
    // are solid to overlaps and not just surfaces.
    EXPECT_EQ(world.OverlapSphere({0, 0, 10}, 0.2f).size(), 1u);

    scene().Destroy(wall);
    EXPECT_EQ(hitName(), "Wall") << "Destroy waits for the end of the frame";
    // The frame's end carries out the Destroy. Mover falls only about 4 mm in this one step, so
    // the ray along y = 0 still meets it.
    Steps(1);
    EXPECT_EQ(hitName(), "Mover");

    // Without its body the collider stays, static.
    scene().DestroyImmediate(mover->GetComponent<Rigidbody>());
    auto hit = world.Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, mover->GetComponent<Collider>());
    EXPECT_EQ(hit->rigidbody, nullptr);
    // Wall is destroyed by now, so the one static collider is Mover's, which counted as part of a
    // body before.
    EXPECT_EQ(world.GetStaticColliderCount(), 1u);
    scene().DestroyImmediate(mover);
    EXPECT_EQ(hitName(), "");
    EXPECT_EQ(world.GetCollisionObjectCount(), 0u);
}

TEST_F(PhysicsTest, TemplatesStayOutAndEveryCopyHasItsOwnBody)
{
    // A template built in code, never in the scene.
    GameObject cube("Cube");
    cube.AddComponent<BoxCollider>(Vector3(0.5f));
    cube.AddComponent<Rigidbody>()->SetMass(2);
    GameObject* child = cube.CreateChild("Sensor");
    child->AddComponent<SphereCollider>(1.0f)->SetIsTrigger(true);
    cube.GetComponent<Rigidbody>()->AddForce({0, 0, 100});  // on a template: nothing to push
    // Frames are run to show that stepping doesn't pull the template into the world either.
    Steps(2);
    EXPECT_EQ(world.GetCollisionObjectCount(), 0u);

    GameObject* a = scene().Instantiate(cube, Vector3(-5, 0, 0), Quaternion(1, 0, 0, 0));
    GameObject* b = scene().Instantiate(cube, Vector3(5, 0, 0), Quaternion(1, 0, 0, 0));
    auto* bodyA = a->GetComponent<Rigidbody>();
    auto* bodyB = b->GetComponent<Rigidbody>();
    bodyA->SetUseGravity(false);
    bodyB->SetUseGravity(false);
    EXPECT_EQ(bodyA->GetMass(), 2.0f) << "settings are copied";
    bodyA->AddForce({0, 0, 4}, ForceMode::VelocityChange);  // right after Instantiate
    // At 4 m/s, five steps of 0.02 s carry the first copy about 0.4 m, above the 0.3 checked
    // below.
    Steps(5);
    EXPECT_GT(a->GetTransform().GetPosition().z, 0.3f);
    EXPECT_FLOAT_EQ(b->GetTransform().GetPosition().z, 0.0f) << "the copies do not share a body";
    EXPECT_EQ(world.GetBodyCount(), 2u);
    EXPECT_EQ(world.GetCollisionObjectCount(), 4u) << "two bodies and their two triggers";
    EXPECT_FALSE(cube.GetComponent<Rigidbody>()->IsInWorld());
    // The copied sensor must refer to the body of its own copy, not to the template's.
    EXPECT_EQ(a->Find("Sensor")->GetComponent<Collider>()->GetAttachedRigidbody(), bodyA);
}

}  // namespace
}  // namespace physics_test
