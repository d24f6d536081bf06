#pragma once

#include <memory>
#include <string_view>

namespace engine {
class GameObject;
class JsonReader;
}  // namespace engine
class ContentContext;

// Builds the throwables of the resource manager's named list ("Throwables/<Name>"), by `kind`:
// - "captureCube", "superCaptureCube": a copy of the trainer's own cube template
//   (CaptureCubeTemplates, kept with the builders), with the same effects;
// - "potion": a Potion whose bottle is the file's body plan (`colors`, `parts`) under the child
//   "Meshes", with the part named by `liquid` on its own renderer, which takes the material of the
//   drawn kind; `collider.radius` sizes its sphere (off in hand, like a cube's); `kinds` gives one
//   entry per Potions value in enum order: `kind` (its name), `color` (the liquid) and `cloud`
//   (an effect object as in Effects/, shown when the potion bursts), built as the inactive child
//   "Cloud<Kind>".
class ThrowableTemplateBuilder {
public:
    static std::unique_ptr<engine::GameObject> Build(engine::JsonReader& content, std::string_view path,
                                                     ContentContext& context);
};
