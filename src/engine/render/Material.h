#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode : std::uint8_t {
    Opaque,    // depth written, drawn front to back
    Alpha,     // blended by alpha, drawn after the opaque ones, back to front, no depth write
    Additive,  // added onto what is behind (glows, sparks), drawn with the blended ones
};

// How a surface looks: a colour that multiplies the vertex colours, lit by the scene's directional
// and ambient light unless `unlit`. Shared by std::shared_ptr between renderers; a renderer that
// needs its own colour asks for a private copy (MeshRenderer::GetMaterial).
class Material {
public:
    Color color = Color::White();
    BlendMode blend = BlendMode::Opaque;
    bool unlit = false;
    bool doubleSided = false;
    // Quads only (billboards, particles): sampled and multiplied with the colour. Null: white.
    std::shared_ptr<Texture> texture;

    bool IsTransparent() const { return blend != BlendMode::Opaque; }

    static std::shared_ptr<Material> Create(const Color& color, BlendMode blend = BlendMode::Opaque,
                                            bool unlit = false)
    {
        auto m = std::make_shared<Material>();
        m->color = color;
        m->blend = blend;
        m->unlit = unlit;
        return m;
    }
};

}  // namespace engine
