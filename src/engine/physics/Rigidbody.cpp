/*
 * Keeps a body's settings in the component and passes them on to a Bullet body that exists only
 * while the component is in a physics world. OnEnable queues the component, and the world builds
 * the Bullet body when it next flushes its queue. Setters store their value first and touch Bullet
 * only if the body exists, since entering the world applies the stored values anyway. Calls that
 * set motion or sleep can't wait for that, so they go through Materialize, which forces the flush.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Scene.h"
#include "engine/physics/BulletConversion.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody() = default;

// Copies settings only. The world link and the Bullet body are not taken over, so a copy enters
// the world through its own OnEnable.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      _mass(other._mass),
      _drag(other._drag),
      _angularDrag(other._angularDrag),
      _useGravity(other._useGravity),
      _isKinematic(other._isKinematic),
      _constraints(other._constraints)
{
}

Rigidbody::~Rigidbody()
{
    if (_world) _world->Remove(*this);
}

void Rigidbody::OnEnable()
{
    Scene* scene = GetScene();
    if (PhysicsWorld* world = scene ? scene->GetContext().Get<PhysicsWorld>() : nullptr) world->Enqueue(*this);
}

void Rigidbody::OnDisable()
{
    // Also clears the queued flag, so a body disabled before it was built is skipped by the next
    // flush.
    if (_world) _world->Remove(*this);
    _world = nullptr;
}

// Flushes the whole queue, not just this body. Still false if the component has no world or is not
// live, so callers must check the result before using _body.
bool Rigidbody::Materialize()
{
    if (!_body && _world) _world->Flush();
    return _body != nullptr;
}

void Rigidbody::SetMass(float mass)
{
    // Bullet takes a mass of zero to mean an immovable body, hence the floor.
    _mass = std::max(mass, 1e-6f);
    if (_body) _world->ApplyMass(*this);
}

void Rigidbody::SetIsKinematic(bool isKinematic)
{
    if (_isKinematic == isKinematic) return;
    _isKinematic = isKinematic;
    // Switching type also zeroes the velocities, in ConfigureType, so the body starts again from
    // rest.
    if (_body) _world->ApplyBodyType(*this);
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    if (_useGravity == useGravity) return;
    _useGravity = useGravity;
    if (_body) _world->ApplyBodySettings(*this);
}

void Rigidbody::SetDrag(float drag)
{
    _drag = std::max(drag, 0.0f);
    if (_body) _world->ApplyBodySettings(*this);
}

void Rigidbody::SetAngularDrag(float angularDrag)
{
    _angularDrag = std::max(angularDrag, 0.0f);
    if (_body) _world->ApplyBodySettings(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints)
{
    _constraints = constraints;
    if (_body) _world->ApplyBodySettings(*this);
}

Vector3 Rigidbody::GetVelocity() const
{
    return _body ? FromBt(_body->getLinearVelocity()) : Vector3(0);
}

void Rigidbody::SetVelocity(const Vector3& velocity)
{
    if (_isKinematic || !Materialize()) return;
    _body->activate(true);
    // The factor is 0 on frozen axes: with FreezePositionY, (1, 2, 3) becomes (1, 0, 3).
    _body->setLinearVelocity(ToBt(velocity) * _body->getLinearFactor());
}

Vector3 Rigidbody::GetAngularVelocity() const
{
    return _body ? FromBt(_body->getAngularVelocity()) : Vector3(0);
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity)
{
    if (_isKinematic || !Materialize()) return;
    _body->activate(true);
    _body->setAngularVelocity(ToBt(angularVelocity) * _body->getAngularFactor());
}

Vector3 Rigidbody::GetPosition() const
{
    return _body ? FromBt(_body->getWorldTransform().getOrigin()) : GetTransform().GetPosition();
}

Quaternion Rigidbody::GetRotation() const
{
    return _body ? FromBt(_body->getWorldTransform().getRotation()) : GetTransform().GetRotation();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode)
{
    if (_isKinematic || !Materialize()) return;
    const float dt = _world->GetFixedDeltaTime();
    Vector3 impulse = force;
    switch (mode) {
    // With a mass of 2, a dt of 0.02 and a force of 10, the speed gained is 0.1 for Force, 0.2 for
    // Acceleration, 5 for Impulse and 10 for VelocityChange.
    case ForceMode::Force: impulse = force * dt; break;
    case ForceMode::Acceleration: impulse = force * dt * _mass; break;
    case ForceMode::Impulse: break;
    case ForceMode::VelocityChange: impulse = force * _mass; break;
    }
    // As an impulse now rather than a force for the next step: a force is lost if no step runs
    // before the accumulated forces are cleared, and a sleeping body ignores both.
    _body->activate(true);
    _body->applyCentralImpulse(ToBt(impulse));
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode)
{
    if (_isKinematic || !Materialize()) return;
    btVector3 aabbMin, aabbMax;
    _body->getAabb(aabbMin, aabbMax);
    // Nearest point of the bounding box; an explosion inside the box has distance 0 and full
    // strength.
    const Vector3 closest = glm::clamp(explosionPosition, FromBt(aabbMin), FromBt(aabbMax));
    const float distance = glm::length(closest - explosionPosition);
    float scale = 1;
    if (explosionRadius > 0) {
        if (distance > explosionRadius) return;
        // Linear falloff: distance 2.5 of radius 10 leaves 0.75. A radius of zero or less means no
        // limit and no falloff.
        scale = 1 - distance / explosionRadius;
    }
    // Lowering the origin tilts the push upwards; the falloff above still uses the true position.
    const Vector3 from = explosionPosition - Vector3(0, upwardsModifier, 0);
    Vector3 direction = FromBt(_body->getCenterOfMassPosition()) - from;
    const float length = glm::length(direction);
    direction = length > 1e-6f ? direction / length : Vector3(0, 1, 0);
    AddForce(direction * (explosionForce * scale), mode);
}

void Rigidbody::MovePosition(const Vector3& position)
{
    _movePosition = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation)
{
    _moveRotation = glm::normalize(rotation);
}

void Rigidbody::Sleep()
{
    if (!Materialize()) return;
    if (!_isKinematic) {
        // Otherwise the old motion would resume on waking.
        _body->setLinearVelocity(btVector3(0, 0, 0));
        _body->setAngularVelocity(btVector3(0, 0, 0));
    }
    _body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp()
{
    if (Materialize()) _body->activate(true);
}

bool Rigidbody::IsSleeping() const
{
    return _body && !_body->isActive();
}

}  // namespace engine
