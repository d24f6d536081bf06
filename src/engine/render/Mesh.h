#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One vertex of a flat-shaded mesh: every triangle owns its three vertices, so the normal is the
// face's and the colour is the part's.
struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    std::uint32_t color = 0xffffffff;  // 0xAABBGGRR, the byte order r, g, b, a the GPU reads
};

// Triangle geometry on the CPU, shared by std::shared_ptr between the renderers that draw it.
// Triangles wind so that (b - a) x (c - a) points out of the surface. The renderer uploads the
// mesh once and again whenever the version changes, and drops its GPU copy when the last owner
// lets go.
class Mesh {
public:
    Mesh();

    std::vector<MeshVertex>& GetVertices() { return _vertices; }
    const std::vector<MeshVertex>& GetVertices() const { return _vertices; }
    std::vector<std::uint32_t>& GetIndices() { return _indices; }
    const std::vector<std::uint32_t>& GetIndices() const { return _indices; }
    std::size_t GetTriangleCount() const { return _indices.size() / 3; }

    // Call after changing vertices or indices: recomputes the bounds and asks for a new upload.
    void MarkChanged();

    const Vector3& GetBoundsMin() const { return _boundsMin; }
    const Vector3& GetBoundsMax() const { return _boundsMax; }
    Vector3 GetBoundsCenter() const { return (_boundsMin + _boundsMax) * 0.5f; }
    float GetBoundsRadius() const { return glm::length(_boundsMax - _boundsMin) * 0.5f; }

    std::uint64_t GetId() const { return _id; }
    std::uint32_t GetVersion() const { return _version; }

private:
    std::vector<MeshVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    Vector3 _boundsMin{0, 0, 0};
    Vector3 _boundsMax{0, 0, 0};
    std::uint64_t _id;
    std::uint32_t _version = 1;
};

}  // namespace engine
