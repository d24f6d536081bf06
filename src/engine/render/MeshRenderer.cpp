/*
 * Submits at most one mesh draw per view, after testing a bounding sphere against it. The material
 * may be shared between renderers, and a flag records whether this one has made a private copy;
 * copying the renderer or setting a shared material clears that flag, so the next GetMaterial
 * clones again.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderView.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : _mesh(std::move(mesh)), _material(std::move(material))
{
}

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Drawable(other), _mesh(other._mesh), _material(other._material), _ownsMaterial(false)
{
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    _material = std::move(material);
    _ownsMaterial = false;
}

Material& MeshRenderer::GetMaterial()
{
    if (!_ownsMaterial) {
        _material = _material ? std::make_shared<Material>(*_material) : std::make_shared<Material>();
        _ownsMaterial = true;
    }
    return *_material;
}

void MeshRenderer::CollectDraws(const RenderView& view, RenderQueue& queue) const
{
    if (!_mesh || !_material || _mesh->GetIndices().empty()) return;
    const Matrix4& model = GetTransform().GetLocalToWorld();
    const Vector3 center = Vector3(model * Vector4(_mesh->GetBoundsCenter(), 1.0f));
    // The longest transformed axis scales the radius, so the sphere still encloses the mesh under
    // uneven scale: axes of 1, 2 and 3 triple it.
    const float scale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                                  glm::length(Vector3(model[2]))});
    if (!view.IsSphereVisible(center, _mesh->GetBoundsRadius() * scale)) return;
    queue.AddMesh(_mesh, model, *_material, view.GetDepth(center), sortingOrder);
}

}  // namespace engine
