#include "engine/physics/MeshCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConversion.h"

namespace engine {

struct MeshCollider::Tree {
    Triangles triangles;  // Bullet reads the arrays in place
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    // Which edges are inner edges, so that contacts there take the face's normal (PhysicsWorld
    // applies it): without it a box sliding over a flat mesh hops at every triangle edge.
    std::unique_ptr<btTriangleInfoMap> edges;
};

namespace {

// Bullet's contacts lose precision on long triangles: a box sliding over a 200 m quad sinks into
// it. Triangles are halved across their longest edge until no edge is longer than this (metres,
// local units).
constexpr float MaxEdge = 8.0f;

void AddSplit(const Vector3& a, const Vector3& b, const Vector3& c, std::vector<Vector3>& out, int depth = 0)
{
    const float ab = glm::length(b - a), bc = glm::length(c - b), ca = glm::length(a - c);
    const float longest = std::max({ab, bc, ca});
    if (longest <= MaxEdge || depth >= 16) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    // Rotate so that the longest edge is a-b, keeping the winding.
    if (bc > ab && bc >= ca) return AddSplit(b, c, a, out, depth);
    if (ca > ab && ca > bc) return AddSplit(c, a, b, out, depth);
    const Vector3 middle = (a + b) * 0.5f;
    AddSplit(a, middle, c, out, depth + 1);
    AddSplit(middle, b, c, out, depth + 1);
}

// A scaled view of a triangle tree that keeps the tree alive as long as it is in use.
class ScaledTreeShape final : public btScaledBvhTriangleMeshShape {
public:
    ScaledTreeShape(std::shared_ptr<void> tree, btBvhTriangleMeshShape* shape, const btVector3& scale)
        : btScaledBvhTriangleMeshShape(shape, scale), _tree(std::move(tree))
    {
    }

private:
    std::shared_ptr<void> _tree;
};

}  // namespace

MeshCollider::MeshCollider() : _triangles(std::make_shared<const Triangles>()) {}

MeshCollider::MeshCollider(const MeshCollider& other) : Collider(other), _triangles(other._triangles) {}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices)
{
    if (indices.size() % 3 != 0) {
        log::Error("MeshCollider on '{}': {} indices do not make whole triangles", GetGameObject() ? GetGameObject()->GetName() : "", indices.size());
        return;
    }
    for (std::uint32_t index : indices) {
        if (index >= vertices.size()) {
            log::Error("MeshCollider on '{}': index {} past the {} vertices", GetGameObject() ? GetGameObject()->GetName() : "", index, vertices.size());
            return;
        }
    }
    _triangles = std::make_shared<const Triangles>(Triangles{std::move(vertices), std::move(indices)});
    _tree.reset();
    OnShapeChanged();
}

const std::vector<Vector3>& MeshCollider::GetVertices() const
{
    return _triangles->vertices;
}

const std::vector<std::uint32_t>& MeshCollider::GetIndices() const
{
    return _triangles->indices;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale)
{
    if (_triangles->indices.empty()) return nullptr;
    if (!_tree) {
        auto tree = std::make_shared<Tree>();
        Triangles& t = tree->triangles;
        const Triangles& source = *_triangles;
        for (std::size_t i = 0; i + 2 < source.indices.size(); i += 3)
            AddSplit(source.vertices[source.indices[i]], source.vertices[source.indices[i + 1]],
                     source.vertices[source.indices[i + 2]], t.vertices);
        t.indices.resize(t.vertices.size());
        for (std::size_t i = 0; i < t.indices.size(); ++i) t.indices[i] = static_cast<std::uint32_t>(i);
        static_assert(sizeof(Vector3) == 3 * sizeof(float));
        tree->mesh = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(t.indices.size() / 3),
            reinterpret_cast<int*>(const_cast<std::uint32_t*>(t.indices.data())), static_cast<int>(3 * sizeof(std::uint32_t)),
            static_cast<int>(t.vertices.size()), const_cast<float*>(&t.vertices[0].x), static_cast<int>(sizeof(Vector3)));
        tree->shape = std::make_unique<btBvhTriangleMeshShape>(tree->mesh.get(), true);
        tree->edges = std::make_unique<btTriangleInfoMap>();
        btGenerateInternalEdgeInfo(tree->shape.get(), tree->edges.get());
        _tree = std::move(tree);
    }
    return std::make_unique<ScaledTreeShape>(_tree, _tree->shape.get(), ToBt(scale));
}

}  // namespace engine
