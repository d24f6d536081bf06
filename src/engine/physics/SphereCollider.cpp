/*
 * Turns a radius and a scale into a Bullet sphere, and calls OnShapeChanged when the radius really
 * changes.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace engine {

SphereCollider::SphereCollider(float radius, const Vector3& center) : _radius(radius)
{
    SetCenter(center);
}

void SphereCollider::SetRadius(float radius)
{
    if (_radius == radius) return;
    _radius = radius;
    OnShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale)
{
    const float s = std::max({scale.x, scale.y, scale.z});
    // A negative radius counts by its size: -0.5 with scale (1, 2, 3) gives 1.5. The floor keeps
    // the sphere from shrinking to nothing when the radius is 0.
    return std::make_unique<btSphereShape>(std::max(std::abs(_radius) * s, 1e-3f));
}

}  // namespace engine
