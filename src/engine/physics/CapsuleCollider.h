#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule standing along the local Y axis. `height` is the full length, caps included (at least
// twice the radius); it scales with the Y scale, the radius with the larger of X and Z.
class CapsuleCollider final : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, const Vector3& center = {0, 0, 0});

    float GetRadius() const { return _radius; }
    void SetRadius(float radius);
    float GetHeight() const { return _height; }
    void SetHeight(float height);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
};

}  // namespace engine
