/*
 * Turns a radius and a full height into a Bullet capsule, and asks for a rebuild through
 * OnShapeChanged only when a setter really changes a value.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace engine {

CapsuleCollider::CapsuleCollider(float radius, float height, const Vector3& center) : _radius(radius), _height(height)
{
    SetCenter(center);
}

void CapsuleCollider::SetRadius(float radius)
{
    if (_radius == radius) return;
    _radius = radius;
    OnShapeChanged();
}

void CapsuleCollider::SetHeight(float height)
{
    if (_height == height) return;
    _height = height;
    OnShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale)
{
    const float radius = std::max(std::abs(_radius) * std::max(scale.x, scale.z), 1e-3f);
    // The height is held to at least both caps, so the length below cannot go negative: radius
    // 0.5, height 2 at scale (2, 1, 1) gives 1 and 2, a middle of 0.
    const float height = std::max(std::abs(_height) * scale.y, 2 * radius);
    // Bullet's capsule height is the distance between the centres of its caps.
    return std::make_unique<btCapsuleShape>(radius, height - 2 * radius);
}

}  // namespace engine
