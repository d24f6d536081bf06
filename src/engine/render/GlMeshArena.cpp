/*
 * Packs the vertices of many meshes into one GL buffer, where each pair of mesh and copy number
 * has its own range and slot. Get is the way in: it welds the mesh's duplicate corners and uploads
 * them if the copy's version differs. _used marks the end of the written part and _live counts
 * vertices owned by copies; the difference is dead space, which Sweep reclaims by forgetting
 * everything so that later Get calls upload again.
 */
#include "engine/render/GlMeshArena.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace engine {

namespace {

const void* ByteOffset(std::size_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

constexpr std::size_t InitialVertices = 1 << 16;

}  // namespace

void GlMeshArena::Init(GLuint elementBuffer)
{
    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    // The vertex array stores this binding, so it has to be made while _vao is bound. The buffer
    // stays the caller's: Release doesn't delete it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elementBuffer);
    glBindVertexArray(0);
    Reserve(InitialVertices);
}

void GlMeshArena::Release()
{
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
    _vao = _vbo = 0;
    _capacity = 0;
    Reset();
}

// Drops the records only; the GL buffer keeps its capacity and is overwritten from the start.
// Slots are handed out afresh, so earlier ones no longer hold.
void GlMeshArena::Reset()
{
    _copies.clear();
    _welded.clear();
    _freeSlots.clear();
    _slotEnd = 0;
    _used = _live = 0;
}

// Grows by doubling: from 65536, a request for 150000 gives 262144. The first _used vertices are
// copied across, so a caller reserves before it advances _used.
void GlMeshArena::Reserve(std::size_t vertices)
{
    if (vertices <= _capacity) return;
    std::size_t capacity = std::max(_capacity * 2, InitialVertices);
    while (capacity < vertices) capacity *= 2;
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
    if (_vbo) {
        glBindBuffer(GL_COPY_READ_BUFFER, _vbo);
        glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_ARRAY_BUFFER, 0, 0, static_cast<GLsizeiptr>(_used * sizeof(Vertex)));
        glDeleteBuffers(1, &_vbo);
    }
    _vbo = buffer;
    _capacity = capacity;
    // Attribute pointers remember the buffer that was bound when they were set, so they have to be
    // set again for the new one.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), ByteOffset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), ByteOffset(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribIPointer(3, 1, GL_UNSIGNED_INT, sizeof(Vertex), ByteOffset(offsetof(Vertex, slot)));
    glBindVertexArray(0);
}

// Only position and colour go from a mesh vertex into the buffer, so merging on them loses
// nothing: a one-coloured quad made of six separate vertices becomes four corners and six indices.
// The indices count from 0 within the corners, not from a copy's firstVertex.
const GlMeshArena::Welded& GlMeshArena::Weld(const std::shared_ptr<Mesh>& mesh)
{
    Welded& welded = _welded[mesh->GetId()];
    if (welded.version == mesh->GetVersion()) return welded;
    welded.version = mesh->GetVersion();
    welded.owner = mesh;
    welded.corners.clear();
    welded.indices.clear();
    // Corners are the same where position and colour are the same to the bit.
    struct Corner {
        std::uint32_t x, y, z, color;
        bool operator==(const Corner&) const = default;
    };
    struct CornerHash {
        std::size_t operator()(const Corner& c) const
        {
            return (((std::size_t{c.x} * 73856093u) ^ (std::size_t{c.y} * 19349663u)) ^ (std::size_t{c.z} * 83492791u)) ^
                   c.color;
        }
    };
    const std::vector<MeshVertex>& vertices = mesh->GetVertices();
    std::unordered_map<Corner, std::uint32_t, CornerHash> seen;
    seen.reserve(vertices.size());
    for (const std::uint32_t index : mesh->GetIndices()) {
        const MeshVertex& v = vertices[index];
        Corner corner{std::bit_cast<std::uint32_t>(v.position.x), std::bit_cast<std::uint32_t>(v.position.y),
                      std::bit_cast<std::uint32_t>(v.position.z), v.color};
        const auto [it, added] = seen.try_emplace(corner, static_cast<std::uint32_t>(welded.corners.size()));
        if (added) welded.corners.push_back(v);
        welded.indices.push_back(it->second);
    }
    return welded;
}

void GlMeshArena::Upload(const Welded& welded, Copy& copy)
{
    const std::vector<MeshVertex>& vertices = welded.corners;
    // A copy whose size changed moves to the end; the old place is dead until the buffer is rebuilt.
    if (copy.version == 0 || vertices.size() != copy.vertexCount) {
        Reserve(_used + vertices.size());
        // With 100 vertices used and live, a copy growing from 24 to 30 moves to 100, leaving
        // _used at 130, _live at 106 and 24 dead.
        _live = _live - copy.vertexCount + vertices.size();
        copy.firstVertex = static_cast<std::uint32_t>(_used);
        copy.vertexCount = static_cast<std::uint32_t>(vertices.size());
        _used += vertices.size();
    }
    _staging.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) _staging[i] = {vertices[i].position, vertices[i].color, copy.slot};
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(copy.firstVertex * sizeof(Vertex)),
                    static_cast<GLsizeiptr>(_staging.size() * sizeof(Vertex)), _staging.data());
    copy.version = welded.version;
}

const GlMeshArena::Copy& GlMeshArena::Get(const std::shared_ptr<Mesh>& mesh, std::uint32_t copy)
{
    auto [it, added] = _copies.try_emplace(Key{mesh->GetId(), copy});
    Copy& entry = it->second;
    if (added) {
        // The slot has to be settled before Upload, which writes it into every vertex of the copy.
        if (!_freeSlots.empty()) {
            entry.slot = _freeSlots.back();
            _freeSlots.pop_back();
        } else {
            entry.slot = _slotEnd++;
        }
        entry.owner = mesh;
    }
    const Welded& welded = Weld(mesh);
    if (entry.version != welded.version) Upload(welded, entry);
    return entry;
}

// Dead space triggers a reset once it exceeds both the live count and 65536: 80000 used with 10000
// live resets, 150000 used with 100000 live doesn't. That also drops copies still in use, so a
// result of Get must not be kept across a sweep.
void GlMeshArena::Sweep()
{
    for (auto it = _copies.begin(); it != _copies.end();) {
        if (it->second.owner.expired()) {
            _live -= it->second.vertexCount;
            _freeSlots.push_back(it->second.slot);
            it = _copies.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(_welded, [](const auto& entry) { return entry.second.owner.expired(); });
    if (_copies.empty()) {
        Reset();
    } else if (_used - _live > std::max(_live, InitialVertices)) {
        // Mostly dead: start again; what is still drawn comes back on its next draw.
        Reset();
    }
}

}  // namespace engine
