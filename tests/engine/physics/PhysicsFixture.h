/*
 * Gives physics tests a live engine with a physics world and a way to log contacts. The fixture
 * builds both before each test, and its helpers put boxes and grounds into the engine's scene.
 * Time passes only through Steps or Seconds, which run whole engine frames as long as one fixed
 * step, so results don't depend on the wall clock. A recorder added to an object stores the
 * callbacks that arrive during those frames, and the test reads them back by kind.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"

namespace physics_test {

using namespace engine;

// Writes down every contact callback it receives.
class ContactRecorder : public Component, public ContactListener {
    ENGINE_COMPONENT(ContactRecorder)
public:
    enum class Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
    struct Entry {
        Kind kind;
        Ref<Collider> other;
        Collision collision;  // for collisions
        std::uint64_t frame;
    };

    std::vector<Entry> entries;
    std::function<void(ContactRecorder&, Collider& other)> onEnter;  // runs after recording an enter

    int Count(Kind kind) const
    {
        // The comparison yields a bool that adds 1 for a match and 0 otherwise.
        int n = 0;
        for (const Entry& e : entries) n += e.kind == kind;
        return n;
    }
    // The pointer leads into the entries vector, so a later recorded contact may move the storage
    // and leave it dangling.
    const Entry* First(Kind kind) const
    {
        for (const Entry& e : entries)
            if (e.kind == kind) return &e;
        return nullptr;
    }

    void OnCollisionEnter(const Collision& c) override { Record(Kind::CollisionEnter, *c.collider, c); }
    void OnCollisionExit(const Collision& c) override { Record(Kind::CollisionExit, *c.collider, c); }
    void OnTriggerEnter(Collider& other) override { Record(Kind::TriggerEnter, other, {}); }
    void OnTriggerExit(Collider& other) override { Record(Kind::TriggerExit, other, {}); }

private:
    void Record(Kind kind, Collider& other, const Collision& c)
    {
        // The entry is stored before onEnter runs, so the hook already finds it in entries.
        // Trigger entries carry a default Collision, and only their other field is meaningful.
        entries.push_back({kind, Ref<Collider>(&other), c, GetTime().GetFrameCount()});
        if (onEnter && (kind == Kind::CollisionEnter || kind == Kind::TriggerEnter)) onEnter(*this, other);
    }
};

// A real engine with the physics world installed, stepped one fixed step per frame.
class PhysicsTest : public ::testing::Test {
protected:
    Scene& scene() { return engine.GetScene(); }
    float dt() { return engine.GetTime().GetFixedDeltaTime(); }

    void Steps(int count)
    {
        for (int i = 0; i < count; ++i) engine.Frame(dt(), 0.0);
    }
    // Rounds to the nearest step, as the float quotient can land just under a whole number: with a
    // 0.02 s step, 0.5 s gives 25 steps, not a truncated 24.
    void Seconds(float seconds) { Steps(static_cast<int>(std::lround(seconds / dt()))); }

    GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size = {1, 1, 1},
                    GameObject* parent = nullptr)
    {
        GameObject* go = scene().CreateGameObject(name, parent);
        go->GetTransform().SetPosition(position);
        go->AddComponent<BoxCollider>(size);
        return go;
    }
    GameObject* DynamicBox(const std::string& name, const Vector3& position, float mass = 1)
    {
        GameObject* go = Box(name, position);
        go->AddComponent<Rigidbody>()->SetMass(mass);
        return go;
    }
    // 200 m x 200 m, its top at y = 0: a thrown cube slides about 40 m.
    GameObject* BoxGround() { return Box("Ground", {0, -0.5f, 0}, {200, 1, 200}); }
    GameObject* MeshGround()
    {
        GameObject* go = scene().CreateGameObject("Ground");
        // Both triangles are wound so that their normals point up: for corners 0, 2, 1 the cross
        // product of the edges (200, 0, 200) and (200, 0, 0) is along +y.
        go->AddComponent<MeshCollider>()->SetMesh({{-100, 0, -100}, {100, 0, -100}, {100, 0, 100}, {-100, 0, 100}},
                                                  {0, 2, 1, 0, 3, 2});
        return go;
    }

    // Must stay declared before world, whose initializer installs into this engine.
    Engine engine{1};
    PhysicsWorld& world = PhysicsWorld::Install(engine);
};

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what = "")
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace physics_test
