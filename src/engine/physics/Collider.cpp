/*
 * Tells the physics world when a collider enters, leaves or needs a new shape. Enabling and shape
 * changes only queue the collider, while disabling and destruction remove it at once.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Context.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

// The world members keep their defaults, so a copy starts outside the world with no shape.
Collider::Collider(const Collider& other) : Component(other), _isTrigger(other._isTrigger), _center(other._center) {}

Collider::~Collider()
{
    if (_world) _world->Remove(*this);
}

void Collider::SetIsTrigger(bool isTrigger)
{
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    // A trigger has its own object and a solid collider joins its body's shape: re-enter.
    if (PhysicsWorld* world = _world) {
        world->Remove(*this);
        world->Enqueue(*this);
    }
}

void Collider::SetCenter(const Vector3& center)
{
    if (_center == center) return;
    _center = center;
    OnShapeChanged();
}

void Collider::OnShapeChanged()
{
    if (!_world) return;
    _shapeDirty = true;
    _world->Enqueue(*this);
}

void Collider::OnEnable()
{
    Scene* scene = GetScene();
    PhysicsWorld* world = scene ? scene->GetContext().Get<PhysicsWorld>() : nullptr;
    if (world) world->Enqueue(*this);
}

void Collider::OnDisable()
{
    if (_world) _world->Remove(*this);
    // With _world null, later setter calls and the destructor leave the world alone.
    _world = nullptr;
}

}  // namespace engine
