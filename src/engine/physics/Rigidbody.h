#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

// How AddForce turns its vector into a change of velocity (dt: the fixed step, m: the mass).
enum class ForceMode {
    Force,           // velocity change = force x dt / m (the default: one step's worth of force)
    Acceleration,    // velocity change = force x dt
    Impulse,         // velocity change = force / m
    VelocityChange,  // velocity change = force
};

// Axes along which a body may not move or about which it may not turn. Bit flags.
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return RigidbodyConstraints(unsigned(a) | unsigned(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags)
{
    return (unsigned(set) & unsigned(flags)) != 0;
}

// A physics body. Its colliders are the Collider components on its object and on child objects
// (down to any child that has its own Rigidbody). Its centre of mass is the object's origin.
//
// - Dynamic: gravity, forces and contacts move it; after every physics step its pose is written to
//   its Transform. Setting the Transform (or an ancestor's) teleports it and keeps its velocity.
// - Kinematic: forces, velocity and gravity do nothing; it follows its Transform (teleporting,
//   with no velocity) or MovePosition/MoveRotation (moving, so it pushes what it meets). Switching
//   between the two at run time keeps the body in place, at rest.
// - In the world while active and enabled in a scene that has a PhysicsWorld (see Collider for
//   the rules); outside it, the settings are kept and the operations that act on motion do
//   nothing. A body is created at the first physics step or query after OnEnable, or at once when
//   an operation needs it (AddForce right after Instantiate works).
// Copies (Instantiate) take the settings only, at rest.
class Rigidbody final : public Component {
    ENGINE_COMPONENT(Rigidbody)
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float GetMass() const { return _mass; }  // kg
    void SetMass(float mass);
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    bool GetUseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    // Linear and angular drag in 1/s: each step the velocity is divided by (1 + drag x dt).
    float GetDrag() const { return _drag; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);
    RigidbodyConstraints GetConstraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);

    // m/s and rad/s, world space. Zero outside the world; setting them on a kinematic body does
    // nothing.
    Vector3 GetVelocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);

    // The body's pose in the physics world (the Transform's when outside it).
    Vector3 GetPosition() const;
    Quaternion GetRotation() const;

    // The velocity changes at once (the body is woken). Nothing on a kinematic body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // A push away from `explosionPosition`: along the line from that point lowered by
    // `upwardsModifier` to the centre of mass, of `explosionForce` scaled by 1 - d / radius where d is
    // the distance from the point to the body's bounds; nothing beyond the radius. A radius of 0
    // or less pushes with full force at any distance. Applied at the centre of mass.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);
    // The pose to reach at the next step: a kinematic body moves there with the matching velocity;
    // a dynamic one is placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void Sleep();  // stops the body until something touches or wakes it
    void WakeUp();
    bool IsSleeping() const;
    bool IsInWorld() const { return _body != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // True when the body exists (creating it if it is due).
    bool Materialize();

    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;

    // World state: never copied, owned here, managed by the PhysicsWorld.
    PhysicsWorld* _world = nullptr;  // set from OnEnable to OnDisable
    std::unique_ptr<btRigidBody> _body;
    std::unique_ptr<btCollisionShape> _ownShape;  // compound or empty shape; null when a collider's shape serves
    std::vector<Collider*> _colliders;            // attached, solid and triggers, in attach order
    std::vector<Collider*> _children;             // the solid ones, by compound child index
    std::optional<Vector3> _movePosition;
    std::optional<Quaternion> _moveRotation;
    Vector3 _velocityBeforeStep{0, 0, 0};
    std::uint64_t _syncedVersion = 0;  // transform version last mirrored into the world
    std::size_t _index = 0;       // position in the world's list of bodies
    bool _queued = false;
    bool _moved = false;          // reached a MovePosition/MoveRotation target in the last step
    bool _awakeBeforeStep = false;
};

}  // namespace engine
