#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A static triangle mesh (ground, walls) given in code: vertices in the object's local space and
// three indices per triangle. It is always static, even under a Rigidbody, and follows its
// transform when that changes. Copies share the triangle data; each builds its own search tree.
class MeshCollider final : public Collider {
    ENGINE_COMPONENT(MeshCollider)
public:
    MeshCollider();
    MeshCollider(const MeshCollider& other);  // shares the triangles, not the built tree

    // Indices past the vertices and a count not a multiple of three are refused with a log line.
    void SetMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<Vector3>& GetVertices() const;
    const std::vector<std::uint32_t>& GetIndices() const;
    std::size_t GetTriangleCount() const { return GetIndices().size() / 3; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) override;
    bool CanMoveWithBody() const override { return false; }

private:
    struct Triangles {
        std::vector<Vector3> vertices;
        std::vector<std::uint32_t> indices;
    };

    struct Tree;  // Bullet's unscaled triangle mesh and its search tree

    std::shared_ptr<const Triangles> _triangles;
    // Built on first use; each scaled shape handed to the world keeps the tree it wraps alive.
    std::shared_ptr<Tree> _tree;
};

}  // namespace engine
