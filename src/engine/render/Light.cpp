/*
 * Adds the light to the scene context's Renderer on enable and removes it on disable; without one,
 * nothing happens.
 */
#include "engine/render/Light.h"

#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace engine {

void Light::OnEnable()
{
    if (Renderer* renderer = GetScene()->GetContext().Get<Renderer>()) renderer->Add(*this);
}

void Light::OnDisable()
{
    if (Renderer* renderer = GetScene()->GetContext().Get<Renderer>()) renderer->Remove(*this);
}

}  // namespace engine
