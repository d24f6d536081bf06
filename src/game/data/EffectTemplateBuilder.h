#pragma once

#include <memory>
#include <string_view>

namespace engine {
class GameObject;
class JsonReader;
}  // namespace engine
class ContentContext;

// Builds the particle effects of the content ("Effects/<Name>": the stun, the rage, the potion's
// burst and the potion kinds' clouds): a root holding one child per entry of `emitters`, each a
// particle system placed by its `position` and Euler `rotation` (a cone emits along its local +Z).
// With `oneShot` the root destroys itself once spent, after `oneShot.maxSeconds` at the latest
// (EffectLifetime); without it, whoever spawns the effect destroys it.
class EffectTemplateBuilder {
public:
    static std::unique_ptr<engine::GameObject> Build(engine::JsonReader& content, std::string_view path,
                                                     ContentContext& context);
    // The same fields read from an effect object inside another file, built under `root`.
    static void BuildInto(engine::JsonReader& effect, engine::GameObject& root);
};
