#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics/BulletConversion.h"

namespace engine {

BoxCollider::BoxCollider(const Vector3& size, const Vector3& center) : _size(size)
{
    SetCenter(center);
}

void BoxCollider::SetSize(const Vector3& size)
{
    if (_size == size) return;
    _size = size;
    OnShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale)
{
    // Bullet lowers the margin of thin boxes by itself; a flat box still needs some thickness.
    const Vector3 half = glm::max(glm::abs(_size) * scale * 0.5f, Vector3(1e-3f));
    return std::make_unique<btBoxShape>(ToBt(half));
}

}  // namespace engine
