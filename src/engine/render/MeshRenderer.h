#pragma once

#include <memory>

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws a shared mesh with a material at its object's transform. Copies made by Instantiate share
// the mesh and the material until one asks for its own material.
class MeshRenderer : public Drawable {
    ENGINE_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
    MeshRenderer(const MeshRenderer& other);

    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

    // The material as shared with other renderers; changing it changes all of them.
    const std::shared_ptr<Material>& GetSharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: copied from the shared one on first use (a white opaque one
    // when there is none), so that colour changes touch only this renderer.
    Material& GetMaterial();

    void CollectDraws(const RenderView& view, RenderQueue& queue) const override;

private:
    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
};

}  // namespace engine
