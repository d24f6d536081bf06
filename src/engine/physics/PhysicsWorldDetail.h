#pragma once
// Helpers shared by the sources of PhysicsWorld. Internal to the physics module.

#include <LinearMath/btTransform.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletConversion.h"
#include "engine/physics/Collider.h"

namespace engine::physics_detail {

// The user index of a Bullet object says what its user pointer is.
inline constexpr int BodyObject = 1;      // a Rigidbody
inline constexpr int ColliderObject = 2;  // a Collider with an object of its own

// Active, enabled and on an object active in the hierarchy: may be in the world.
inline bool IsLive(const Component& component)
{
    return component.IsActiveAndEnabled() && component.GetGameObject()->IsActiveInHierarchy();
}

// Shapes are built at the absolute lossy scale; a zero scale still leaves a sliver.
inline Vector3 AbsScale(const Vector3& scale)
{
    return glm::max(glm::abs(scale), Vector3(1e-4f));
}

// Where a collider's shape sits in the world: its object's pose, moved by the scaled centre.
inline btTransform ColliderPose(const Collider& collider)
{
    const Transform& t = collider.GetTransform();
    return btTransform(ToBt(t.GetRotation()), ToBt(t.TransformPoint(collider.GetCenter())));
}

}  // namespace engine::physics_detail
