#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class BillboardAlignment : std::uint8_t {
    FaceCamera,  // parallel to the screen, whatever the object's rotation (labels, health bars)
    Flat,        // in the object's xz plane, its top towards the object's forward (rings on the ground)
    Transform,   // in the object's xy plane
};

// A textured or flat-coloured quad at its object's position: world-space labels, rings under
// monsters, health bars. With `fillAmount` below 1 only the left part of the quad is drawn in
// `color` (and in the sprite), the rest in `backgroundColor`.
class BillboardRenderer : public Drawable {
    ENGINE_COMPONENT(BillboardRenderer)
public:
    BillboardAlignment alignment = BillboardAlignment::FaceCamera;
    Vector2 size{1, 1};           // world units, times the object's scale
    Vector2 pivot{0.5f, 0.5f};    // the point of the quad at the object's position; (0, 0) is the bottom left
    Color color = Color::White();
    std::shared_ptr<Sprite> sprite;  // null: flat colour
    bool coverage = false;           // the sprite's texture holds coverage only (text)
    BlendMode blend = BlendMode::Alpha;
    bool depthTest = true;
    float fillAmount = 1.0f;                  // 0..1, from the left edge
    Color backgroundColor = Color::Clear();   // the unfilled part; nothing is drawn at alpha 0

    void CollectDraws(const RenderView& view, RenderQueue& queue) const override;
};

}  // namespace engine
