#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "game/core/NVBehaviour.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
}  // namespace engine

// Tints or re-skins every mesh renderer under an object (the capture cube's colour and bottom
// material). A colour change keeps the material's alpha. With a transition time the colour is
// animated there (and, with a duration > 0, back again over twice the time after holding it);
// with none it is set at once (and set back after the duration). A duration <= 0 keeps the change.
class ColorChanger : public NVBehaviour {
    ENGINE_COMPONENT(ColorChanger)
public:
    void ChangeColor(engine::Material& m, const engine::Color& color, float transitionTime, float duration);
    // On the renderer's own material.
    void ChangeColors(engine::MeshRenderer& targetRenderer, const engine::Color& color, float transitionTime,
                      float duration);
    void ChangeColorRec(const engine::Color& color, float transitionTime, float duration);
    void ChangeColorRecFrom(engine::GameObject& t, const engine::Color& color, float transitionTime, float duration);
    void SetMatRec(engine::GameObject& t, const std::shared_ptr<engine::Material>& m);

private:
    void ChangeColor(std::shared_ptr<engine::Material> material, const engine::Color& color, float transitionTime,
                     float duration);
};
