/*
 * Turns a species' JSON into a monster template: a root object with its stats, model, colliders,
 * agent and animator. BuildInto works in two phases, first reading and checking all the values,
 * then changing the root only if the reader has no errors. In the second phase the model is built
 * before MonsterRig equips the root, and the species' own values are applied last, over the rig's
 * defaults. The same ModelRig feeds both the model and its animations, so their part paths agree.
 */
#include "game/data/MonsterTemplateBuilder.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "game/data/ContentContext.h"
#include "game/data/ContentFields.h"
#include "game/data/ModelAnimations.h"
#include "game/monsters/LegendaryMonster.h"
#include "game/monsters/MonsterRig.h"

namespace {

// An evolution link: a species id, or null for none (-1).
int SpeciesId(engine::JsonReader& evolutions, const char* key)
{
    // Looks at the raw JSON to tell a missing key from an explicit null: null means no evolution,
    // while a missing key is an error, so a forgotten link does not pass as the end of a line.
    const nlohmann::json& object = evolutions.GetJson();
    const auto it = object.find(key);
    if (it == object.end()) {
        evolutions.Fail(key, "missing (null for none)");
        return -1;
    }
    if (it->is_null()) return -1;
    const int id = evolutions.GetInt(key);
    if (id < 0) evolutions.Fail(key, "expected a species id (0 or more) or null");
    return id;
}

float Positive(engine::JsonReader& object, const char* key)
{
    const float value = object.GetFloat(key);
    // Written as a negation so that NaN, for which every comparison is false, is refused too.
    if (!(value > 0)) object.Fail(key, "expected a positive number");
    return value;
}

}  // namespace

// Takes the digits at the very end of the path: "Monster12" gives 12, "Monster007" gives 7. A path
// that ends in anything else, such as a file extension, gives -1.
int MonsterTemplateBuilder::PathNumber(std::string_view path)
{
    std::size_t start = path.size();
    while (start > 0 && path[start - 1] >= '0' && path[start - 1] <= '9') --start;
    if (start == path.size()) return -1;
    // from_chars leaves the value alone when the number does not fit an int, so an overflow also
    // returns -1.
    int value = -1;
    std::from_chars(path.data() + start, path.data() + path.size(), value);
    return value;
}

// The order matters: the parts are read with the colour slots, and the rig's paths are checked
// against the parts.
MonsterTemplateBuilder::SpeciesModel MonsterTemplateBuilder::ReadModel(engine::JsonReader& content)
{
    SpeciesModel model;
    const BodyPlan::ColorSlots slots = ContentFields::ColorSlots(content, "colors");
    model.plan = BodyPlan::Read(content, "parts", &slots);
    model.rig = ModelRig::Read(content, "rig", model.plan);
    return model;
}

std::unique_ptr<engine::GameObject> MonsterTemplateBuilder::Build(engine::JsonReader& content, std::string_view path,
                                                                  ContentContext& context)
{
    auto root = std::make_unique<engine::GameObject>("Monster");
    // On failure the new root is destroyed here; the reasons stay on the reader.
    if (!BuildInto(*root, content, PathNumber(path), context)) return nullptr;
    return root;
}

// Returns null with the root untouched if the content has errors. A negative expectedId skips the
// comparison of the id with the file's number.
Monster* MonsterTemplateBuilder::BuildInto(engine::GameObject& root, engine::JsonReader& content, int expectedId,
                                           ContentContext& context)
{
    const int id = content.GetInt("id");
    if (expectedId >= 0 && id != expectedId)
        content.Fail("id", "is " + std::to_string(id) + " in the file of species " + std::to_string(expectedId));
    const bool legendary = content.GetBool("legendary");
    engine::JsonReader evolutions = content.GetObject("evolutions");
    const int previous = SpeciesId(evolutions, "previousEvolution");
    const int next = SpeciesId(evolutions, "nextEvolution");

    engine::JsonReader looks = content.GetObject("monsterCustomization");
    const std::string name = looks.GetString("name");
    const engine::Color color = looks.GetColor("color");
    const engine::Color uiColor = looks.GetColor("uiColor");
    const std::string spriteMonster = looks.GetString("spriteMonster");
    const std::string spriteLock = looks.GetString("spriteLock");

    engine::JsonReader stats = content.GetObject("stats");
    const float hp = Positive(stats, "hp");
    const float damages = Positive(stats, "damages");
    const float attackSpeed = Positive(stats, "attackSpeed");
    const float range = Positive(stats, "range");

    engine::JsonReader agentValues = content.GetObject("agent");
    const float speed = Positive(agentValues, "speed");
    const float angularSpeed = agentValues.GetFloat("angularSpeed");
    const float acceleration = agentValues.GetFloat("acceleration");
    const float stoppingDistance = agentValues.GetFloat("stoppingDistance");
    const float agentRadius = Positive(agentValues, "radius");
    const float agentHeight = Positive(agentValues, "height");

    const float scale = Positive(content, "scale");
    engine::JsonReader collider = content.GetObject("collider");
    const engine::Vector3 colliderCenter = collider.GetVector3("center");
    const float colliderRadius = Positive(collider, "radius");
    const float colliderHeight = Positive(collider, "height");
    const float labelHeight = Positive(content, "labelHeight");
    const SpeciesModel model = ReadModel(content);
    // Checked once, after the last read, so that one load reports the errors of the whole file.
    // Any new field must be read above this line, or its errors would come after the root has
    // begun to change.
    if (content.HasErrors()) return nullptr;

    root.GetTransform().SetLocalScale(engine::Vector3(scale));
    Monster* monster = legendary ? root.AddComponent<LegendaryMonster>() : root.AddComponent<Monster>();
    // LegendaryMonster has a name of its own besides the one in monsterCustomization, and both are
    // filled from the same field.
    if (auto* legend = dynamic_cast<LegendaryMonster*>(monster)) legend->name = name;
    monster->monsterId = id;
    monster->monsterCustomization.name = name;
    monster->monsterCustomization.color = color;
    monster->monsterCustomization.uiColor = uiColor;
    monster->monsterCustomization.spriteMonster = context.resources.LoadSprite(spriteMonster);
    monster->monsterCustomization.spriteLock = context.resources.LoadSprite(spriteLock);
    monster->evolutions.previousEvolution.id = previous;
    monster->evolutions.nextEvolution.id = next;
    monster->hp = hp;
    monster->damages = damages;
    monster->attackSpeed = attackSpeed;
    monster->range = range;

    // The build is given the rig's paths because the animation clips address these parts by path.
    const BodyPlan::Model built =
        model.plan.Build(root, model.rig.Paths(), context.material, &context.meshes, content.GetFile());
    // Hidden from the start and handed to the monster, which can then show these parts by itself.
    for (engine::GameObject* equip : built.ultimateEquip) {
        equip->SetActive(false);
        monster->ultimateEquip.emplace_back(equip);
    }

    MonsterRig::Options options;
    options.height = colliderHeight;
    options.radius = colliderRadius;
    options.speed = speed;
    options.body = model.rig.body;
    options.fxHit = context.fxHit.get();
    options.fxDeath = context.fxDeath.get();
    options.fxEvolution = context.fxEvolution.get();
    // Must come before the overrides below: they look up the components on the root and skip any
    // that are not there.
    MonsterRig::Equip(root, *monster, options);

    // The species' own values where the rig's defaults differ: the capsule (model units), the
    // agent (metres at the template's scale), the label height and the animator.
    if (auto* capsule = root.GetComponent<engine::CapsuleCollider>()) {
        capsule->SetRadius(colliderRadius);
        // A capsule cannot be shorter than its two round ends: radius 0.5 with height 0.8 becomes
        // height 1.0.
        capsule->SetHeight(std::max(colliderHeight, colliderRadius * 2.0f));
        capsule->SetCenter(colliderCenter);
    }
    if (auto* agent = root.GetComponent<engine::NavMeshAgent>()) {
        agent->SetSpeed(speed);
        agent->SetAngularSpeed(angularSpeed);
        agent->SetAcceleration(acceleration);
        agent->SetStoppingDistance(stoppingDistance);
        agent->SetRadius(agentRadius);
        agent->SetHeight(agentHeight);
    }
    // A local position, so the root's scale applies to it: a labelHeight of 1.5 at scale 2 puts
    // the bar 3 units up.
    if (engine::GameObject* bar = root.Find("HpBar")) bar->GetTransform().SetLocalPosition({0, labelHeight, 0});
    if (auto* animator = root.GetComponent<engine::Animator>())
        animator->SetController(ModelAnimations::Monster(model.rig));
    return monster;
}
