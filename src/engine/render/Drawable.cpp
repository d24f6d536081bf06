/*
 * Adds a drawable to its scene's renderer when enabled and removes it when disabled; without a
 * renderer nothing happens.
 */
#include "engine/render/Drawable.h"

#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace engine {

void Drawable::OnEnable()
{
    if (Renderer* renderer = GetScene()->GetContext().Get<Renderer>()) renderer->Add(*this);
}

void Drawable::OnDisable()
{
    if (Renderer* renderer = GetScene()->GetContext().Get<Renderer>()) renderer->Remove(*this);
}

}  // namespace engine
