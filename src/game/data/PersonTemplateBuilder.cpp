/*
 * Turns a parsed person file into an inactive-until-copied style tree of objects: body, animator,
 * role component and anchors. The three builders take the same path: they read their own fields,
 * let BuildPerson read and build the body, stop if the reader holds errors, hang the anchors with
 * BuildAnchors, then add components and hand over the root. Problems are gathered on the
 * JsonReader rather than thrown, so the order of the HasErrors checks matters: they stand before
 * code that relies on the root or on a required anchor. A null result means the file had errors.
 */
#include "game/data/PersonTemplateBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "game/core/Character.h"
#include "game/core/TrainerCamera.h"
#include "game/data/BodyPlan.h"
#include "game/data/ContentContext.h"
#include "game/data/ContentFields.h"
#include "game/data/ModelAnimations.h"
#include "game/data/ModelRig.h"
#include "game/data/MonsterTemplateBuilder.h"
#include "game/monsters/CombatEffects.h"
#include "game/monsters/EnemyTrainer.h"
#include "game/monsters/Monster.h"
#include "game/monsters/Trader.h"

namespace {

using engine::GameObject;
using engine::JsonReader;

// What BuildPerson hands to the builders. The root stays null when the reader has errors; plan and
// rig may then be partly filled and are not to be built from.
struct Person {
    std::unique_ptr<GameObject> root;
    BodyPlan plan;
    ModelRig rig;
    // Its objects are plain pointers into the tree under root, so they are usable for as long as
    // that tree lives.
    BodyPlan::Model model;
};

// The body plan with every anchor's parent kept as an object of its own.
Person BuildPerson(JsonReader& content, ContentContext& context, std::vector<JsonReader>& anchors)
{
    Person person;
    const BodyPlan::ColorSlots slots = ContentFields::ColorSlots(content, "colors");
    person.plan = BodyPlan::Read(content, "parts", &slots);
    // The rig is read against the plan, so the parts must have been read first.
    person.rig = ModelRig::Read(content, "rig", person.plan);
    if (person.rig.throwArm.empty()) content.GetObject("rig").Fail("throwArm", "missing: people throw with it");
    // The rig's own paths are extended with the anchors' parents. Without that, a parent could
    // lack an entry in model.objects, and BuildAnchors would then hang its anchor on the root,
    // where it would not follow the part.
    auto moving = person.rig.Paths();
    for (JsonReader& anchor : anchors) {
        const std::string parent = ContentFields::NullableString(anchor, "parent");
        if (parent.empty()) continue;
        const int index = person.plan.Find(parent);
        if (index < 0)
            anchor.Fail("parent", "'" + parent + "' names no part");
        else
            moving.insert(person.plan.parts[static_cast<std::size_t>(index)].path);
    }
    // Errors the caller recorded on this reader before the call also end the build here, so fields
    // read early cost no object or mesh when they are wrong.
    if (content.HasErrors()) return person;
    person.root = std::make_unique<GameObject>("Person");
    person.model = person.plan.Build(*person.root, moving, context.material);
    return person;
}

// The anchors as empty objects under their parts (or the root); by name.
std::map<std::string, GameObject*> BuildAnchors(Person& person, std::vector<JsonReader>& anchors)
{
    // The pointers refer to children owned by the person's tree. If two anchors share a name, both
    // objects are created but the map keeps the later one.
    std::map<std::string, GameObject*> built;
    for (JsonReader& anchor : anchors) {
        const std::string name = anchor.GetString("name");
        const std::string parent = ContentFields::NullableString(anchor, "parent");
        GameObject* holder = person.root.get();
        // An empty parent has no part to find and leaves the root as holder. BuildPerson has
        // already failed a name that matches no part, so a misspelt parent does not get this far.
        if (auto it = person.model.objects.find(parent); it != person.model.objects.end()) holder = it->second;
        GameObject* object = holder->CreateChild(name);
        // The pose is applied to the local transform, so position and rotation in the file are
        // relative to the parent part and not to the person's feet.
        ContentFields::ReadPose(anchor).ApplyLocal(object->GetTransform());
        built[name] = object;
    }
    return built;
}

}  // namespace

std::unique_ptr<GameObject> PersonTemplateBuilder::BuildTrainer(JsonReader& content, std::string_view /*path*/,
                                                                ContentContext& context)
{
    content.GetString("name");
    std::vector<JsonReader> anchors = content.GetArray("anchors");
    JsonReader camera = content.GetObject("camera");
    JsonReader throwData = content.GetObject("throw");
    ModelAnimations::Throw throwClip;
    throwClip.length = throwData.GetFloat("length");
    throwClip.releaseTime = throwData.GetFloat("releaseTime");
    throwClip.releaseEvent = throwData.GetString("releaseEvent");
    Person person = BuildPerson(content, context, anchors);
    // BuildPerson leaves the root null on errors and BuildAnchors dereferences it, so this check
    // has to stay between the two. The other builders keep the same order.
    if (content.HasErrors()) return nullptr;
    const auto built = BuildAnchors(person, anchors);
    const auto hand = built.find("CaptureCubePos");
    // The failure does not return at once: the camera is still read, so its errors are reported in
    // the same run. The HasErrors check after the camera then returns before hand->second is
    // reached, which would be invalid for end().
    if (hand == built.end()) content.Fail("anchors", "the trainer needs its hand anchor CaptureCubePos");

    GameObject* cameraObject = person.root->CreateChild("VirtualCamera");
    cameraObject->GetTransform().SetLocalPosition(camera.GetVector3("position"));
    cameraObject->GetTransform().SetLocalEulerAngles(camera.GetVector3("rotation"));
    cameraObject->AddComponent<engine::VirtualCamera>()->fieldOfView = camera.GetFloat("fieldOfView");
    cameraObject->AddComponent<TrainerCamera>();
    if (content.HasErrors()) return nullptr;

    auto* animator = person.root->AddComponent<engine::Animator>(ModelAnimations::Trainer(person.rig, throwClip));
    auto* character = person.root->AddComponent<Character>();
    character->captureCubePos = hand->second;
    character->animator = animator;
    const CaptureCubeTemplates::Set& cubes = context.GetCubes();
    // These are plain pointers taken with get(); the set from the context stays the owner and has
    // to outlive the character.
    character->pfCaptureCube = cubes.captureCube.get();
    character->pfSuperCaptureCube = cubes.superCaptureCube.get();
    // The root is a member of person and not a local variable itself, so the return would try to
    // copy the unique_ptr without the explicit move.
    return std::move(person.root);
}

std::unique_ptr<GameObject> PersonTemplateBuilder::BuildEnemyTrainer(JsonReader& content, std::string_view path,
                                                                     ContentContext& context)
{
    using StartAnim = EnemyTrainer::StartAnim;
    const int index = content.GetInt("index");
    // Keeps a copied file from carrying its old number: EnemyTrainer3.json with index 2 fails,
    // since PathNumber gives 3.
    if (index != MonsterTemplateBuilder::PathNumber(path)) content.Fail("index", "differs from the file's number");
    const std::string firstname = content.GetString("firstname");
    const bool isMan = content.GetBool("isMan");
    const StartAnim startAnimation = content.GetEnum<StartAnim>(
        "startAnimation",
        {{"Cap", StartAnim::Cap}, {"Shy", StartAnim::Shy}, {"Laugh", StartAnim::Laugh}, {"Cool", StartAnim::Cool}});
    JsonReader cube = content.GetObject("cube");
    const engine::Color cubeColor = cube.GetColor("color");
    const float cubeSize = cube.GetFloat("size");
    std::vector<JsonReader> rounds = content.GetArray("rounds");
    if (rounds.empty()) content.Fail("rounds", "a trainer needs at least one round");
    std::vector<EnemyTrainer::Round> teams;
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        const std::vector<int> team = ContentFields::IntArray(rounds[r], "monstersTeam");
        // A team of 0 or 6 fails the whole file, whereas an unknown species further down is merely
        // logged. The loop goes on after a failure so that later rounds are checked too.
        if (team.empty() || team.size() > 5) rounds[r].Fail("monstersTeam", "expected 1 to 5 species");
        // A species that does not exist is left out of its round; the round itself stays, so the
        // number of rounds still decides when the trainer gives up.
        EnemyTrainer::Round& round = teams.emplace_back();
        for (std::size_t m = 0; m < team.size(); ++m) {
            // A negative id is not looked up at all and ends in the same log line as a species
            // that failed to load. With a team of 4, -1, 7 the round keeps 4 and 7, in that order.
            const Monster* species =
                team[m] >= 0 ? context.resources.Load<Monster>("Monsters/Monster" + std::to_string(team[m])) : nullptr;
            if (species)
                round.monstersTeam.emplace_back(species);
            else
                engine::log::Error("resources: {}.json: field 'rounds[{}].monstersTeam[{}]': no species {}; left out",
                                   path, r, m, team[m]);
        }
    }
    std::vector<JsonReader> anchors = content.GetArray("anchors");
    Person person = BuildPerson(content, context, anchors);
    if (content.HasErrors()) return nullptr;
    const auto built = BuildAnchors(person, anchors);
    // Both names are checked before giving up, so one run reports both. The HasErrors check below
    // then guarantees that the two built.at calls find their entry instead of throwing.
    for (const char* required : {"tHand", "tMonstersTeam"})
        if (!built.count(required)) content.Fail("anchors", std::string("missing the anchor ") + required);

    // The look of the thrown cube, kept inactive in the template until the trainer's rule uses it.
    GameObject* pfCube = person.root->CreateChild("pfCube");
    engine::MeshBuilder builder;
    // One size scales the box equally along the three axes.
    builder.AddBox(glm::scale(engine::Matrix4(1.0f), engine::Vector3(cubeSize)), cubeColor);
    pfCube->AddComponent<engine::MeshRenderer>(builder.Build(), context.material);
    pfCube->SetActive(false);
    if (content.HasErrors()) return nullptr;
    person.root->AddComponent<engine::Animator>(ModelAnimations::EnemyTrainer(person.rig));
    auto* trainer = person.root->AddComponent<EnemyTrainer>();
    trainer->firstname = firstname;
    trainer->isMan = isMan;
    trainer->startAnimation = startAnimation;
    // The teams were collected in a local because the component does not exist until the file has
    // passed its checks.
    trainer->rounds = std::move(teams);
    trainer->tHand = built.at("tHand");
    trainer->tMonstersTeam = built.at("tMonstersTeam");
    trainer->pfCube = pfCube;
    trainer->fxSpawn = context.GetCubes().spawn.get();
    return std::move(person.root);
}

std::unique_ptr<GameObject> PersonTemplateBuilder::BuildTrader(JsonReader& content, std::string_view path,
                                                               ContentContext& context)
{
    const int index = content.GetInt("index");
    if (index != MonsterTemplateBuilder::PathNumber(path)) content.Fail("index", "differs from the file's number");
    const std::string name = content.GetString("name");
    content.GetString("greeting");
    const std::string tips = content.GetString("tips");
    const int given = content.GetInt("givenMonster");
    // A missing species leaves this null without failing the file, so the trader is still built.
    const Monster* givenMonster =
        given >= 0 ? context.resources.Load<Monster>("Monsters/Monster" + std::to_string(given)) : nullptr;
    // Without it the trader has nothing to offer, and its trade map skips the level.
    if (!givenMonster)
        engine::log::Error("resources: {}.json: field 'givenMonster': no species {}; the trader offers nothing", path,
                           given);
    JsonReader smoke = content.GetObject("fxSmokePuff");
    const engine::Color smokeColor = smoke.GetColor("color");
    const float smokeSeconds = smoke.GetFloat("seconds");
    std::vector<JsonReader> anchors = content.GetOptionalArray("anchors");
    Person person = BuildPerson(content, context, anchors);
    if (content.HasErrors()) return nullptr;
    // The returned map is not needed here: the anchors are already children in the tree and stay
    // there when the map is dropped.
    BuildAnchors(person, anchors);
    person.root->AddComponent<engine::Animator>(ModelAnimations::Trader(person.rig));
    // The puff's template, kept inactive in the trader's tree (which outlives every trader made from it).
    GameObject* puff = CombatEffects::BuildSmokePuff(*person.root, smokeColor, smokeSeconds);
    puff->SetActive(false);
    auto* trader = person.root->AddComponent<Trader>();
    trader->traderName = name;
    trader->tips = tips;
    trader->givenMonster = givenMonster;
    // The puff belongs to the root's tree. Moving the unique_ptr out below leaves the objects
    // where they are, so this pointer stays valid.
    trader->fxSmokePuff = puff;
    return std::move(person.root);
}
