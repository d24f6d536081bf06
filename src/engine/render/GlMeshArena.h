#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/Mesh.h"

namespace engine {

// The meshes the GL back end draws, all in one vertex buffer, so that one call can draw many of
// them: every vertex carries the slot of its copy, by which the vertex shader finds that copy's
// matrices and colour. A mesh drawn by several renderers in one view has one copy (and slot) for
// each of them. Copies are uploaded on first use and again when the mesh's version changes; the
// copies of released meshes are dropped by Sweep, and the buffer is rebuilt when they are most of it.
//
// The GPU copies hold each distinct position and colour of a mesh once, and the triangles index
// them: a flat-shaded mesh's own vertices repeat every corner for each face around it, and the
// fragment shader finds the face's normal by itself, so the vertex stage runs about a sixth as often.
//
// Needs a current GL context for every call but the constructor; Release frees the GL objects.
class GlMeshArena {
public:
    struct Copy {
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
        std::uint32_t slot = 0;
        std::uint32_t version = 0;
        std::weak_ptr<Mesh> owner;
    };
    // A mesh's distinct corners and its triangles over them, shared by all its copies.
    struct Welded {
        std::vector<MeshVertex> corners;  // normals unused
        std::vector<std::uint32_t> indices;
        std::uint32_t version = 0;
        std::weak_ptr<Mesh> owner;
    };

    // The vertex array draws the arena's vertices with `elementBuffer` as its indices.
    void Init(GLuint elementBuffer);
    void Release();

    // The `copy`-th copy of the mesh (0 for its first renderer in a view), uploaded if needed. The
    // reference stays valid until the next Sweep.
    const Copy& Get(const std::shared_ptr<Mesh>& mesh, std::uint32_t copy);
    // The triangles of the mesh over its copies' corners (add a copy's firstVertex), valid until the
    // next Get or Sweep.
    const std::vector<std::uint32_t>& GetIndices(const Mesh& mesh) const { return _welded.at(mesh.GetId()).indices; }
    void Sweep();

    GLuint GetVertexArray() const { return _vao; }
    // One past the highest slot in use.
    std::uint32_t GetSlotEnd() const { return _slotEnd; }

private:
    struct Vertex {
        Vector3 position;
        std::uint32_t color;
        std::uint32_t slot;
    };
    struct Key {
        std::uint64_t mesh;
        std::uint32_t copy;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const { return std::hash<std::uint64_t>()(k.mesh * 131 + k.copy); }
    };

    void Reserve(std::size_t vertices);
    const Welded& Weld(const std::shared_ptr<Mesh>& mesh);
    void Upload(const Welded& welded, Copy& copy);
    void Reset();

    GLuint _vao = 0, _vbo = 0;
    std::size_t _capacity = 0;  // vertices
    std::size_t _used = 0;      // vertices, live and dead
    std::size_t _live = 0;      // vertices of copies still in the map
    std::unordered_map<Key, Copy, KeyHash> _copies;
    std::unordered_map<std::uint64_t, Welded> _welded;  // by mesh id
    std::vector<std::uint32_t> _freeSlots;
    std::uint32_t _slotEnd = 0;
    std::vector<Vertex> _staging;
};

}  // namespace engine
