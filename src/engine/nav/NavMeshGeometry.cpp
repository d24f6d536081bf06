/*
 * Collects ground and obstacle triangles in world space for the surface bake. Boxes and ground
 * rectangles are turned into corner and index lists and go through AddMesh, so index checks and
 * bookkeeping happen in one place. Ground and obstacles share one vertex list, but keep separate
 * triangle lists.
 */
#include "engine/nav/NavMeshGeometry.h"

#include <array>

namespace engine {

void NavMeshGeometry::AddMesh(std::span<const Vector3> vertices, std::span<const int> indices, Kind kind,
                              const Matrix4& toWorld)
{
    // Incoming indices count from the mesh's own first vertex, so they are shifted by the vertices
    // already stored: after one box of 8 corners, index 2 of the next mesh becomes 10.
    const int base = static_cast<int>(_vertices.size());
    for (const Vector3& v : vertices) _vertices.push_back(Vector3(toWorld * Vector4(v, 1.0f)));
    std::vector<int>& triangles = kind == Kind::Walkable ? _walkable : _obstacles;
    const int first = static_cast<int>(triangles.size());
    const int count = static_cast<int>(vertices.size());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // A triangle with an index outside its own mesh is skipped whole; the rest of the mesh is
        // kept.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        triangles.insert(triangles.end(), {base + a, base + b, base + c});
    }
    const int added = static_cast<int>(triangles.size()) - first;
    // The run is contiguous because one call appends to one list only.
    if (kind == Kind::Obstacle && added > 0) _obstacleParts.push_back(Part{first, added});
}

void NavMeshGeometry::AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation, Kind kind)
{
    const Vector3 h = size * 0.5f;
    const std::array<Vector3, 8> corners = {
        Vector3(-h.x, -h.y, -h.z), Vector3(h.x, -h.y, -h.z), Vector3(h.x, -h.y, h.z), Vector3(-h.x, -h.y, h.z),
        Vector3(-h.x, h.y, -h.z),  Vector3(h.x, h.y, -h.z),  Vector3(h.x, h.y, h.z),  Vector3(-h.x, h.y, h.z),
    };
    // Counter-clockwise seen from outside: bottom, top, then the four sides.
    static constexpr std::array<int, 36> faces = {
        0, 1, 2, 0, 2, 3,  // bottom (-y)
        4, 7, 6, 4, 6, 5,  // top (+y)
        0, 4, 5, 0, 5, 1,  // -z
        1, 5, 6, 1, 6, 2,  // +x
        2, 6, 7, 2, 7, 3,  // +z
        3, 7, 4, 3, 4, 0,  // -x
    };
    const Matrix4 toWorld = glm::translate(Matrix4(1.0f), center) * glm::mat4_cast(rotation);
    AddMesh(corners, faces, kind, toWorld);
}

void NavMeshGeometry::AddGroundRect(const Vector3& center, float sizeX, float sizeZ)
{
    const float x = sizeX * 0.5f, z = sizeZ * 0.5f;
    const std::array<Vector3, 4> corners = {Vector3(-x, 0, -z), Vector3(x, 0, -z), Vector3(x, 0, z),
                                            Vector3(-x, 0, z)};
    // Wound so that the normal points to +y; the reverse order would make the ground face down and
    // not be walkable.
    static constexpr std::array<int, 6> faces = {0, 2, 1, 0, 3, 2};
    AddMesh(corners, faces, Kind::Walkable, glm::translate(Matrix4(1.0f), center));
}

void NavMeshGeometry::Clear()
{
    _vertices.clear();
    _walkable.clear();
    _obstacles.clear();
    _obstacleParts.clear();
}

}  // namespace engine
