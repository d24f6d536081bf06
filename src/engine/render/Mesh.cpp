/*
 * Numbers meshes and handles their lazy generation and change tracking: the first access to a
 * deferred mesh's content runs its generator, and MarkChanged refreshes the bounds and raises the
 * version.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace engine {

static std::uint64_t NextMeshId()
{
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

Mesh::Mesh() : _id(NextMeshId()) {}

std::shared_ptr<Mesh> Mesh::CreateDeferred(std::function<void(Mesh&)> generate)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->_generate = std::move(generate);
    return mesh;
}

void Mesh::Generate() const
{
    // Taken first: the generator fills the mesh through its accessors.
    const std::function<void(Mesh&)> generate = std::move(_generate);
    // A moved-from std::function may still test true; without this reset the generator's own
    // accessor calls could re-enter Generate.
    _generate = nullptr;
    generate(const_cast<Mesh&>(*this));
}

void Mesh::MarkChanged()
{
    Made();
    if (_vertices.empty()) {
        _boundsMin = _boundsMax = Vector3(0);
    } else {
        _boundsMin = _boundsMax = _vertices.front().position;
        for (const MeshVertex& v : _vertices) {
            _boundsMin = glm::min(_boundsMin, v.position);
            _boundsMax = glm::max(_boundsMax, v.position);
        }
    }
    ++_version;
}

}  // namespace engine
