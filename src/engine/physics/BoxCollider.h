#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (full edge lengths, local units) around the collider's centre.
class BoxCollider final : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vector3& size, const Vector3& center = {0, 0, 0});

    const Vector3& GetSize() const { return _size; }
    void SetSize(const Vector3& size);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) override;

private:
    Vector3 _size{1, 1, 1};
};

}  // namespace engine
