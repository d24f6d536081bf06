#pragma once

#include <memory>

#include "game/data/BodyPlan.h"
#include "game/monsters/CaptureCubeTemplates.h"

namespace engine {
class GameObject;
class Material;
class Resources;
}  // namespace engine

// What the content's template builders share: the resources they load pictures and other templates
// from, the one material every procedural mesh is drawn with (the meshes carry the colours), the
// effect templates that every monster names, the capture cubes of the player's trainer, and the
// meshes of the models built so far. Owned by the registered builders, so it lives as long as the
// Resources that holds them; the effect and cube templates are detached trees, never updated.
class ContentContext {
public:
    explicit ContentContext(engine::Resources& resources);
    ~ContentContext();

    engine::Resources& resources;
    std::shared_ptr<engine::Material> material;
    std::unique_ptr<engine::GameObject> fxHit;
    std::unique_ptr<engine::GameObject> fxDeath;
    std::unique_ptr<engine::GameObject> fxEvolution;
    BodyPlan::MeshCache meshes;  // the species' model meshes, keyed by their files

    // The capture cubes the player's trainer holds, built on first use.
    const CaptureCubeTemplates::Set& GetCubes();

private:
    CaptureCubeTemplates::Set _cubes;
};
