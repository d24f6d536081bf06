#pragma once

#include <memory>
#include <string_view>

namespace engine {
class GameObject;
class JsonReader;
}  // namespace engine
class ContentContext;

// The models shown outside a level, built from a species file's body plan:
// - "ExhibitionMonsters/Monster<id>" (detail and favor panels): the model root, carrying the
//   ExhibitionMonster with its `scaleRatio` and at that uniform scale, the species' model with its
//   idle animation (no behaviour, agent or collider), and the inactive decorations "objTear" and
//   "objBandage" hung in their model parts;
// - "DisplayMonsters/DisplayMonster<n>" (the store's render rigs): a root carrying the
//   DisplayMonster and holding the child "Model", a full monster of the species at `modelScale`,
//   the child "Camera" (disabled until the rig points it at its picture) and the child "Light".
class ExhibitionTemplateBuilder {
public:
    static std::unique_ptr<engine::GameObject> BuildExhibition(engine::JsonReader& content, std::string_view path,
                                                               ContentContext& context);
    static std::unique_ptr<engine::GameObject> BuildDisplay(engine::JsonReader& content, std::string_view path,
                                                            ContentContext& context);
};
