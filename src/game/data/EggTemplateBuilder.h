#pragma once

#include <memory>
#include <string_view>

namespace engine {
class GameObject;
class JsonReader;
}  // namespace engine
class ContentContext;

// Builds the egg of the hatching scene ("Props/Egg", a prop file with an `egg` object): a root
// "Egg" with the Egg component and an Animator (ModelAnimations::Egg), and under it
//   Mesh        the shell: the file's body plan merged into one mesh (Egg.mesh; the "Open" wobble
//               rocks it)
//   Fractures   inactive (Egg.fractures): `egg.fragments` curved shards of the shell's colour
//               spread over its surface, each a small dynamic body with a sphere collider, inactive
//               until the shell breaks
// and Egg.pfMonstersPool from `egg.monsterPool` (species ids; one that does not exist is reported and
// left out). `egg.openSeconds` is the length of the wobble.
class EggTemplateBuilder {
public:
    static std::unique_ptr<engine::GameObject> Build(engine::JsonReader& content, std::string_view path,
                                                     ContentContext& context);
};
