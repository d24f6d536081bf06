#pragma once

#include <cstddef>

#include "engine/core/Component.h"

namespace engine {

struct RenderView;
class RenderQueue;

// Base of the components that put something on screen (meshes, billboards, particles). While
// active and enabled it is known to the scene's renderer, if there is one; headless, there is
// none and drawables cost nothing beyond their own simulation.
class Drawable : public Component {
public:
    // Blended draws: lower orders draw first, whatever their distance.
    int sortingOrder = 0;

    // Adds this frame's draws for one view. Called only for views whose culling mask holds the
    // object's layer.
    virtual void CollectDraws(const RenderView& view, RenderQueue& queue) const = 0;

protected:
    Drawable() = default;
    Drawable(const Drawable& other) : Component(other), sortingOrder(other.sortingOrder) {}

    // Subclasses that override these call the base versions.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Renderer;
    static constexpr std::size_t NoSlot = static_cast<std::size_t>(-1);
    std::size_t _rendererSlot = NoSlot;  // index in the renderer's list, kept by the renderer
};

}  // namespace engine
