#pragma once

#include <memory>
#include <string_view>

#include "game/data/BodyPlan.h"
#include "game/data/ModelRig.h"

namespace engine {
class GameObject;
class JsonReader;
}  // namespace engine
class Monster;
class ContentContext;

// Builds the template of one species from "Monsters/Monster<id>.json": the model root (named by the
// resources after the path) scaled by the species' `scale`, carrying the Monster (a LegendaryMonster
// for legendaries) with its id, looks, evolution links and stats; the procedural model (one object
// and one merged mesh per moving part group, the ultimate decorations hidden); and what fighting
// needs, fitted by MonsterRig: kinematic body, the species' capsule collider, a navigation agent with
// the species' agent values, behaviour, the animator (ModelAnimations::Monster), the ring and the
// health bar at `labelHeight`.
class MonsterTemplateBuilder {
public:
    // The body plan, colours and rig of a species file, for models built without a monster.
    struct SpeciesModel {
        BodyPlan plan;
        ModelRig rig;
    };

    static std::unique_ptr<engine::GameObject> Build(engine::JsonReader& content, std::string_view path,
                                                     ContentContext& context);
    // Builds the species of `content` onto `root` (a new object or the child of a rig); null when
    // the file has errors (recorded on the reader). `expectedId` -1 accepts any id.
    static Monster* BuildInto(engine::GameObject& root, engine::JsonReader& content, int expectedId,
                              ContentContext& context);
    static SpeciesModel ReadModel(engine::JsonReader& content);

    // The number at the end of a resource path ("Monsters/Monster12" gives 12), or -1.
    static int PathNumber(std::string_view path);
};
