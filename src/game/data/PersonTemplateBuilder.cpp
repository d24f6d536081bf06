#include "game/data/PersonTemplateBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/resources/JsonReader.h"
#include "game/core/Character.h"
#include "game/core/TrainerCamera.h"
#include "game/data/BodyPlan.h"
#include "game/data/ContentContext.h"
#include "game/data/ContentFields.h"
#include "game/data/ModelAnimations.h"
#include "game/data/ModelRig.h"
#include "game/data/MonsterTemplateBuilder.h"

namespace {

using engine::GameObject;
using engine::JsonReader;

struct Person {
    std::unique_ptr<GameObject> root;
    BodyPlan plan;
    ModelRig rig;
    BodyPlan::Model model;
};

// The body plan with every anchor's parent kept as an object of its own.
Person BuildPerson(JsonReader& content, ContentContext& context, std::vector<JsonReader>& anchors)
{
    Person person;
    const BodyPlan::ColorSlots slots = ContentFields::ColorSlots(content, "colors");
    person.plan = BodyPlan::Read(content, "parts", &slots);
    person.rig = ModelRig::Read(content, "rig", person.plan);
    if (person.rig.throwArm.empty()) content.GetObject("rig").Fail("throwArm", "missing: people throw with it");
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
    if (content.HasErrors()) return person;
    person.root = std::make_unique<GameObject>("Person");
    person.model = person.plan.Build(*person.root, moving, context.material);
    return person;
}

// The anchors as empty objects under their parts (or the root); by name.
std::map<std::string, GameObject*> BuildAnchors(Person& person, std::vector<JsonReader>& anchors)
{
    std::map<std::string, GameObject*> built;
    for (JsonReader& anchor : anchors) {
        const std::string name = anchor.GetString("name");
        const std::string parent = ContentFields::NullableString(anchor, "parent");
        GameObject* holder = person.root.get();
        if (auto it = person.model.objects.find(parent); it != person.model.objects.end()) holder = it->second;
        GameObject* object = holder->CreateChild(name);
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
    if (content.HasErrors()) return nullptr;
    const auto built = BuildAnchors(person, anchors);
    const auto hand = built.find("CaptureCubePos");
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
    character->pfCaptureCube = cubes.captureCube.get();
    character->pfSuperCaptureCube = cubes.superCaptureCube.get();
    return std::move(person.root);
}

std::unique_ptr<GameObject> PersonTemplateBuilder::BuildEnemyTrainer(JsonReader& content, std::string_view path,
                                                                     ContentContext& context)
{
    const int index = content.GetInt("index");
    if (index != MonsterTemplateBuilder::PathNumber(path)) content.Fail("index", "differs from the file's number");
    content.GetString("firstname");
    content.GetBool("isMan");
    content.GetEnum<int>("startAnimation", {{"Cap", 0}, {"Shy", 1}, {"Laugh", 2}, {"Cool", 3}});
    JsonReader cube = content.GetObject("cube");
    const engine::Color cubeColor = cube.GetColor("color");
    const float cubeSize = cube.GetFloat("size");
    std::vector<JsonReader> rounds = content.GetArray("rounds");
    if (rounds.empty()) content.Fail("rounds", "a trainer needs at least one round");
    for (JsonReader& round : rounds) {
        const std::vector<int> team = ContentFields::IntArray(round, "monstersTeam");
        if (team.empty() || team.size() > 5) round.Fail("monstersTeam", "expected 1 to 5 species");
    }
    std::vector<JsonReader> anchors = content.GetArray("anchors");
    Person person = BuildPerson(content, context, anchors);
    if (content.HasErrors()) return nullptr;
    const auto built = BuildAnchors(person, anchors);
    for (const char* required : {"tHand", "tMonstersTeam"})
        if (!built.count(required)) content.Fail("anchors", std::string("missing the anchor ") + required);

    // The look of the thrown cube, kept inactive in the template until the trainer's rule uses it.
    GameObject* pfCube = person.root->CreateChild("pfCube");
    engine::MeshBuilder builder;
    builder.AddBox(glm::scale(engine::Matrix4(1.0f), engine::Vector3(cubeSize)), cubeColor);
    pfCube->AddComponent<engine::MeshRenderer>(builder.Build(), context.material);
    pfCube->SetActive(false);
    if (content.HasErrors()) return nullptr;
    person.root->AddComponent<engine::Animator>(ModelAnimations::EnemyTrainer(person.rig));
    return std::move(person.root);
}

std::unique_ptr<GameObject> PersonTemplateBuilder::BuildTrader(JsonReader& content, std::string_view path,
                                                               ContentContext& context)
{
    const int index = content.GetInt("index");
    if (index != MonsterTemplateBuilder::PathNumber(path)) content.Fail("index", "differs from the file's number");
    for (const char* text : {"name", "greeting", "tips"}) content.GetString(text);
    content.GetInt("givenMonster");
    JsonReader smoke = content.GetObject("fxSmokePuff");
    smoke.GetColor("color");
    smoke.GetFloat("seconds");
    std::vector<JsonReader> anchors = content.GetOptionalArray("anchors");
    Person person = BuildPerson(content, context, anchors);
    if (content.HasErrors()) return nullptr;
    BuildAnchors(person, anchors);
    person.root->AddComponent<engine::Animator>(ModelAnimations::Trader(person.rig));
    return std::move(person.root);
}
