#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The triangles a walkable surface is baked from, in world space. Ground meshes are walkable where
// their slope allows. Obstacle meshes (rocks, trees, houses) are solid: each one fills every column
// of its footprint from its lowest to its highest point, so neither its top, nor its inside, nor the
// ground under it is walkable; one no taller than a step (the agent's climb) is stepped onto.
// Triangles wind counter-clockwise seen from their front, as render meshes do: a ground face must
// look up to be walkable.
class NavMeshGeometry {
public:
    enum class Kind { Walkable, Obstacle };

    // `indices` holds three vertex indices per triangle; `toWorld` places the mesh.
    void AddMesh(std::span<const Vector3> vertices, std::span<const int> indices, Kind kind,
                 const Matrix4& toWorld = Matrix4(1.0f));
    // A box of `size` centred on `center`, turned by `rotation`; its top is walkable when
    // kind is Walkable (a platform, a flat ground slab).
    void AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation = Quaternion(1, 0, 0, 0),
                Kind kind = Kind::Obstacle);
    // A flat rectangle facing up, centred on `center`, sizeX by sizeZ metres.
    void AddGroundRect(const Vector3& center, float sizeX, float sizeZ);
    void Clear();

    bool IsEmpty() const { return _walkable.empty() && _obstacles.empty(); }
    const std::vector<Vector3>& GetVertices() const { return _vertices; }
    // Triangles as index triples into GetVertices(), walkable and obstacle ones apart.
    const std::vector<int>& GetWalkableTriangles() const { return _walkable; }
    const std::vector<int>& GetObstacleTriangles() const { return _obstacles; }
    // One obstacle mesh: a run of GetObstacleTriangles(), in indices.
    struct Part {
        int firstIndex = 0;
        int indexCount = 0;
    };
    const std::vector<Part>& GetObstacleParts() const { return _obstacleParts; }

private:
    std::vector<Vector3> _vertices;
    std::vector<int> _walkable;
    std::vector<int> _obstacles;
    std::vector<Part> _obstacleParts;
};

}  // namespace engine
