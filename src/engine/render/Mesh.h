#pragma once

#include <cstdint>
#include <functional>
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
//
// A deferred mesh is made by its generator on first use (any accessor but GetId): templates built
// at start-up whose models are never drawn (a headless run, species not met yet) cost nothing more.
// Main thread only, like everything that draws.
class Mesh {
public:
    Mesh();
    // `generate` fills the mesh it is given and calls MarkChanged, once, when the mesh is first used.
    static std::shared_ptr<Mesh> CreateDeferred(std::function<void(Mesh&)> generate);

    std::vector<MeshVertex>& GetVertices() { return Made()._vertices; }
    const std::vector<MeshVertex>& GetVertices() const { return Made()._vertices; }
    std::vector<std::uint32_t>& GetIndices() { return Made()._indices; }
    const std::vector<std::uint32_t>& GetIndices() const { return Made()._indices; }
    std::size_t GetTriangleCount() const { return Made()._indices.size() / 3; }

    // Call after changing vertices or indices: recomputes the bounds and asks for a new upload.
    void MarkChanged();

    const Vector3& GetBoundsMin() const { return Made()._boundsMin; }
    const Vector3& GetBoundsMax() const { return Made()._boundsMax; }
    Vector3 GetBoundsCenter() const { return (GetBoundsMin() + GetBoundsMax()) * 0.5f; }
    float GetBoundsRadius() const { return glm::length(GetBoundsMax() - GetBoundsMin()) * 0.5f; }

    std::uint64_t GetId() const { return _id; }
    std::uint32_t GetVersion() const { return Made()._version; }
    // Not made yet (a deferred mesh before its first use).
    bool IsDeferred() const { return static_cast<bool>(_generate); }

private:
    Mesh& Made() const
    {
        if (_generate) Generate();
        return const_cast<Mesh&>(*this);
    }
    void Generate() const;

    std::vector<MeshVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    Vector3 _boundsMin{0, 0, 0};
    Vector3 _boundsMax{0, 0, 0};
    std::uint64_t _id;
    std::uint32_t _version = 1;
    mutable std::function<void(Mesh&)> _generate;  // until the first use
};

}  // namespace engine
