/*
 * Changes material colours, at once or through a tween, and can put the earlier colour back after
 * a hold. The calls for renderers and whole hierarchies all end in the private ChangeColor, which
 * works on one material; SetMatRec instead replaces the materials themselves.
 */
#include "game/monsters/ColorChanger.h"

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenManager.h"

namespace {

engine::Color KeepAlpha(const engine::Color& color, float alpha)
{
    return {color.r, color.g, color.b, alpha};
}

}  // namespace

void ColorChanger::ChangeColor(engine::Material& m, const engine::Color& color, float transitionTime, float duration)
{
    // The caller keeps the material alive for the change; renderers' own materials go through
    // the shared form below.
    ChangeColor(std::shared_ptr<engine::Material>(std::shared_ptr<engine::Material>(), &m), color, transitionTime,
                duration);
}

void ColorChanger::ChangeColor(std::shared_ptr<engine::Material> material, const engine::Color& color,
                               float transitionTime, float duration)
{
    // The tweens and delayed calls are owned by this component and hold the material.
    engine::Material& m = *material;
    // The colour to return to is read at the call, before anything is changed.
    const engine::Color initial = m.color;
    const engine::Color target = KeepAlpha(color, initial.a);
    engine::TweenManager* tweens = GetScene()->GetContext().Get<engine::TweenManager>();
    // Without a tween manager the change still happens, but at once, through the path at the end.
    if (transitionTime != 0 && tweens) {
        tweens->ColorTo(this, [material] { return material->color; },
                        [material](const engine::Color& c) { material->color = c; }, target, transitionTime)
            .SetEase(engine::Ease::Linear)
            .OnComplete([this, material, initial, transitionTime, duration] {
                if (duration <= 0) return;
                // Example with transitionTime 0.5 and duration 2: 0.5 s to the target, 2 s of
                // hold, then 1 s back. The duration of -1 in the return call keeps it from
                // scheduling another return.
                InvokeCallback(duration, [this, material, initial, transitionTime] {
                    ChangeColor(material, initial, transitionTime * 2, -1);
                });
            });
        return;
    }
    m.color = target;
    if (duration > 0) InvokeCallback(duration, [material, initial] { material->color = initial; });
}

void ColorChanger::ChangeColors(engine::MeshRenderer& targetRenderer, const engine::Color& color, float transitionTime,
                                float duration)
{
    // The order matters: asking for the shared material first would yield the one other renderers
    // may use too, and the tint would spread to them.
    targetRenderer.GetMaterial();  // makes the renderer's own copy, shared from here on
    ChangeColor(targetRenderer.GetSharedMaterial(), color, transitionTime, duration);
}

void ColorChanger::ChangeColorRec(const engine::Color& color, float transitionTime, float duration)
{
    ChangeColorRecFrom(*GetGameObject(), color, transitionTime, duration);
}

void ColorChanger::ChangeColorRecFrom(engine::GameObject& t, const engine::Color& color, float transitionTime,
                                      float duration)
{
    for (engine::MeshRenderer* renderer : t.GetComponentsInChildren<engine::MeshRenderer>(true))
        ChangeColors(*renderer, color, transitionTime, duration);
}

void ColorChanger::SetMatRec(engine::GameObject& t, const std::shared_ptr<engine::Material>& m)
{
    // All renderers found here end up with the same material object, so a direct change to it
    // shows on each of them.
    for (engine::MeshRenderer* renderer : t.GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->SetSharedMaterial(m);
}
