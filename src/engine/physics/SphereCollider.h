#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere; the radius scales with the largest component of the lossy scale.
class SphereCollider final : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const Vector3& center = {0, 0, 0});

    float GetRadius() const { return _radius; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
