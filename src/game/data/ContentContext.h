#pragma once

#include <memory>

namespace engine {
class GameObject;
class Material;
class Resources;
}  // namespace engine

// What the content's template builders share: the resources they load pictures and other templates
// from, the one material every procedural mesh is drawn with (the meshes carry the colours), and the
// effect templates that every monster names. Owned by the registered builders, so it lives as long
// as the Resources that holds them; the effect templates are detached trees, never updated.
struct ContentContext {
    explicit ContentContext(engine::Resources& resources);
    ~ContentContext();

    engine::Resources& resources;
    std::shared_ptr<engine::Material> material;
    std::unique_ptr<engine::GameObject> fxHit;
    std::unique_ptr<engine::GameObject> fxDeath;
    std::unique_ptr<engine::GameObject> fxEvolution;
};
