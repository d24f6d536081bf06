#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionShape;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;

namespace engine {

class Collider;
class Engine;
class GameObject;
class Rigidbody;
class Time;

// The physics world of one engine, on Bullet: the Rigidbody and Collider components of the scene,
// stepped once per fixed step (FramePhase::FixedStep, after the components' FixedUpdate) by
// exactly the fixed step, with gravity (0, -9.81, 0) unless changed.
//
// A step, in order: pending bodies and colliders enter the world; changed transforms are pushed
// into it (kinematic bodies and static colliders follow, dynamic bodies are teleported, changed
// scales rebuild shapes); the simulation advances; the poses of awake dynamic bodies are written
// to their Transforms; contact and trigger callbacks are delivered (see ContactListener).
//
// Layers: a pair of objects collides unless IgnoreLayerCollision separated their layers (read
// from GameObject::GetLayer). Queries take a mask of layers and see only the objects on them.
//
// Queries see the world as of the last step, plus what entered it since (a transform moved after
// the step is seen at its new place from the next step on).
//
// Components reach the world through GetScene()->GetContext().Get<PhysicsWorld>(). It must outlive
// the scene's components, as the engine's context outlives its scene. It sets Bullet's
// process-wide contact-added hook (a stateless function that smooths triangle-mesh edges).
class PhysicsWorld final : public Subsystem {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Emplaces the world into the engine's context and steps it at every fixed step.
    static PhysicsWorld& Install(Engine& engine);

    explicit PhysicsWorld(Time& time);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One step of `dt` seconds (the engine passes the fixed step).
    void Step(float dt);

    Vector3 GetGravity() const { return _gravity; }
    void SetGravity(const Vector3& gravity);
    float GetFixedDeltaTime() const;

    // Whether objects on layers a and b collide (and trigger). Takes effect at once.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // The closest collider along the ray, from `origin` along `direction` (need not be unit) for
    // `maxDistance` metres (Infinity: the whole world). Triggers only with includeTriggers. A ray
    // that starts inside a collider does not hit that collider.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                                      LayerMask layerMask = AllLayers, bool includeTriggers = false);
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity, LayerMask layerMask = AllLayers,
                                      bool includeTriggers = false)
    {
        return Raycast(ray.origin, ray.direction, maxDistance, layerMask, includeTriggers);
    }
    // Every collider that overlaps the sphere, each once, in a fixed order. The pointers stay
    // valid until those objects are destroyed.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask layerMask = AllLayers,
                                         bool includeTriggers = false);

    // Counts, for tests and statistics.
    std::size_t GetBodyCount() const { return _bodies.size(); }
    std::size_t GetStaticColliderCount() const { return _staticColliders.size(); }
    std::size_t GetCollisionObjectCount() const;
    std::size_t GetTouchingPairCount() const { return _contacts.GetTouchingCount(); }

private:
    friend class Collider;
    friend class Rigidbody;
    class PairFilter;

    // --- membership (PhysicsWorldMembership.cpp) ---
    void Enqueue(Rigidbody& body);
    void Enqueue(Collider& collider);
    void Remove(Rigidbody& body);
    void Remove(Collider& collider);
    // Brings queued bodies and colliders into the world and rebuilds changed shapes.
    void Flush();
    void AddBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    Rigidbody* FindOwner(const Collider& collider) const;
    void Attach(Rigidbody& body, Collider& collider);
    void CreateOwnObject(Collider& collider);
    std::unique_ptr<btCollisionShape> MakeShape(Collider& collider);
    void RebuildShape(Collider& collider);
    void SwapOwnShape(Collider& collider, std::unique_ptr<btCollisionShape> shape);
    void BuildBodyShape(Rigidbody& body);
    void UpdateChildPlacements(Rigidbody& body);
    void ConfigureType(Rigidbody& body);
    void ApplyBodySettings(Rigidbody& body);
    void ApplyMass(Rigidbody& body);
    void ApplyBodyType(Rigidbody& body);
    void ForgetContacts(Collider& collider);
    void DetachAll();

    // --- stepping (PhysicsWorld.cpp) ---
    void SyncBeforeStep();
    void SyncBody(Rigidbody& body);
    void SyncStatic(Collider& collider);
    void SyncAfterStep();
    void DispatchContacts();
    void Deliver(const ContactTracker::Event& event);

    // What a Bullet object stands for.
    static Rigidbody* OwnerBody(const btCollisionObject& object);
    static Collider* ColliderAt(const btCollisionObject& object, int childIndex);
    static bool IsTriggerObject(const btCollisionObject& object);
    static GameObject& LayerObject(const btCollisionObject& object);
    static bool ShouldPair(const btCollisionObject& a, const btCollisionObject& b);
    static bool AcceptsQuery(const btCollisionObject& object, LayerMask layerMask, bool includeTriggers);
    static Vector3 VelocityBeforeStep(const Collider& collider);

    int GroupOf(const GameObject& object) const;
    int MaskOf(const GameObject& object) const;
    void RefreshFilters();

    Time& _time;
    Vector3 _gravity{0, -9.81f, 0};
    std::array<LayerMask, 32> _layerMasks;  // per layer, the layers it collides with

    // Declared in the order Bullet needs them; destroyed in reverse.
    std::unique_ptr<btOverlapFilterCallback> _pairFilter;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;

    std::vector<Rigidbody*> _bodies;           // in the world
    std::vector<Collider*> _staticColliders;   // in the world, without a body
    std::vector<Ref<Rigidbody>> _pendingBodies;
    std::vector<Ref<Collider>> _pendingColliders;
    ContactTracker _contacts;
    std::uint64_t _nextSerial = 0;  // serial numbers of colliders entering the world
};

}  // namespace engine
