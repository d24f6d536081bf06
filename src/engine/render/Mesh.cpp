#include "engine/render/Mesh.h"

#include <atomic>

namespace engine {

static std::uint64_t NextMeshId()
{
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

Mesh::Mesh() : _id(NextMeshId()) {}

void Mesh::MarkChanged()
{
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
