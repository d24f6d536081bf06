/*
 * Creates the shared material and effect templates at once, and the capture cubes on first
 * request.
 */
#include "game/data/ContentContext.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "game/monsters/CombatEffects.h"

ContentContext::ContentContext(engine::Resources& resources_)
    : resources(resources_),
      material(engine::Material::Create(engine::Color::White())),
      fxHit(CombatEffects::BuildHit()),
      fxDeath(CombatEffects::BuildDeath()),
      fxEvolution(CombatEffects::BuildEvolution())
{
}

// Defined here because deleting the unique_ptr members needs the complete GameObject, which the
// header only forward-declares.
ContentContext::~ContentContext() = default;

const CaptureCubeTemplates::Set& ContentContext::GetCubes()
{
    // A null captureCube marks the set as not built yet.
    if (!_cubes.captureCube) _cubes = CaptureCubeTemplates::Build();
    return _cubes;
}
