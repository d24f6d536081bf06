/*
 * Builds two kinds of model object from JSON files that each name a species file. Both go through
 * ReadSpecies, which checks the path, opens the species JSON, runs a callback on it and copies its
 * errors to the content reader. After that call, content.HasErrors() alone tells whether the build
 * worked, and both builders return null if it did not. The exhibition path builds the body plan
 * itself and hangs decorations in it; the display path leaves the monster to
 * MonsterTemplateBuilder and adds a camera and lights.
 */
#include "game/data/ExhibitionTemplateBuilder.h"

#include <functional>
#include <optional>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "game/data/AResourcesManager.h"
#include "game/data/BodyPlan.h"
#include "game/data/ContentContext.h"
#include "game/data/ContentFields.h"
#include "game/data/ModelAnimations.h"
#include "game/data/MonsterTemplateBuilder.h"
#include "game/evolution/DisplayMonster.h"
#include "game/evolution/ExhibitionMonster.h"

namespace {

using engine::GameObject;
using engine::JsonReader;

// Reads the species file a display names; its errors are reported on `content` as one field error.
bool ReadSpecies(JsonReader& content, ContentContext& context, const std::string& model, int monsterId,
                 const std::function<void(JsonReader&)>& use)
{
    // The path comes from the file: it is checked before anything is read through it.
    if (!engine::Resources::IsInsideRoot(model)) {
        content.Fail("model", "not a path inside the resources folder");
        return false;
    }
    // The id and the path must name the same species: with id 7 only "Monsters/Monster7" is
    // accepted.
    if (model != "Monsters/Monster" + std::to_string(monsterId)) {
        content.Fail("model", "'" + model + "' is not the file of species " + std::to_string(monsterId));
        return false;
    }
    std::optional<nlohmann::json> json = AResourcesManager::ReadJson(context.resources, model);
    if (!json) {
        content.Fail("model", "'" + model + "' cannot be read");
        return false;
    }
    // This reader and its JSON live only until the function returns, so the callback must not keep
    // a reference to them.
    JsonReader species(*json, model + ".json");
    use(species);
    // Copied after the callback, so errors it caused while building are included too.
    for (const std::string& error : species.GetErrors()) content.Fail("model", error);
    return !species.HasErrors();
}

}  // namespace

std::unique_ptr<GameObject> ExhibitionTemplateBuilder::BuildExhibition(JsonReader& content, std::string_view path,
                                                                       ContentContext& context)
{
    const int monsterId = content.GetInt("monsterId");
    // The number in the file name has to be the species id, so each species has a single
    // exhibition file.
    if (monsterId != MonsterTemplateBuilder::PathNumber(path))
        content.Fail("monsterId", "differs from the file's number");
    const std::string model = content.GetString("model");
    const float scaleRatio = content.GetFloat("scaleRatio");
    if (!(scaleRatio > 0)) content.Fail("scaleRatio", "expected a positive number");

    auto root = std::make_unique<GameObject>("ExhibitionMonster");
    // The callback runs inside this call, which is why it may capture locals by reference. The
    // result is ignored because each failure is also recorded on content.
    ReadSpecies(content, context, model, monsterId, [&](JsonReader& species) {
        const MonsterTemplateBuilder::SpeciesModel body = MonsterTemplateBuilder::ReadModel(species);
        // The decorations come from the exhibition file, but they are given the species' plan so
        // that their parts can name model parts as parents.
        const BodyPlan tear = BodyPlan::Read(content, "tear", nullptr, &body.plan);
        const BodyPlan bandage = BodyPlan::Read(content, "bandage", nullptr, &body.plan);
        // Both readers are tested because the species' errors reach content only after this
        // callback returns.
        if (species.HasErrors() || content.HasErrors()) return;
        // Starts with the paths the rig animates; the loop below adds the parts that carry
        // decorations.
        auto moving = body.rig.Paths();
        // The decorations hang in their model parts, which must therefore be objects.
        for (const BodyPlan* extra : {&tear, &bandage})
            for (const BodyPlan::Part& part : extra->parts)
                if (int parent = body.plan.Find(part.externalParent); parent >= 0)
                    moving.insert(body.plan.parts[static_cast<std::size_t>(parent)].path);
        const BodyPlan::Model built =
            body.plan.Build(*root, moving, context.material, &context.meshes, species.GetFile());
        // Equipment for the ultimate is part of the built model, so it has to be hidden
        // explicitly.
        for (GameObject* equip : built.ultimateEquip) equip->SetActive(false);
        auto* exhibition = root->AddComponent<ExhibitionMonster>();
        exhibition->scaleRatio = scaleRatio;
        // Each tuple ties a plan to its object name and to the component field that receives the
        // object. This must follow Build, since the decorations attach to the objects in `built`.
        for (auto [extra, name, field] : {std::tuple{&tear, "objTear", &exhibition->objTear},
                                          std::tuple{&bandage, "objBandage", &exhibition->objBandage}}) {
            GameObject* object = extra->BuildAttached(body.plan, built, name, context.material);
            if (object)
                object->SetActive(false);
            else
                content.Fail(name == std::string("objTear") ? "tear" : "bandage", "hangs in no part of the model");
            *field = object;
        }
        root->AddComponent<engine::Animator>(ModelAnimations::Monster(body.rig));
    });
    // An error inside the callback leaves a partly built root, which is destroyed on this return.
    if (content.HasErrors()) return nullptr;
    // The same ratio is also stored on the component, so the two agree from the start; 1.5 scales
    // all three axes by 1.5.
    root->GetTransform().SetLocalScale(engine::Vector3(scaleRatio));
    return root;
}

std::unique_ptr<GameObject> ExhibitionTemplateBuilder::BuildDisplay(JsonReader& content, std::string_view path,
                                                                    ContentContext& context)
{
    const int index = content.GetInt("index");
    // Unlike an exhibition file, a display file is numbered by its own index, so two displays may
    // show the same species. The species id is checked only against the model path, in
    // ReadSpecies.
    if (index != MonsterTemplateBuilder::PathNumber(path)) content.Fail("index", "differs from the file's number");
    const int monsterId = content.GetInt("monsterId");
    const std::string model = content.GetString("model");
    const float modelScale = content.GetFloat("modelScale");
    // Errors on these nested readers are expected to show in content.HasErrors(), which is the
    // only test made below.
    JsonReader cameraData = content.GetObject("camera");
    JsonReader lightData = content.GetObject("light");
    JsonReader target = content.GetObject("renderTexture");
    // The rig renders into its own picture of a fixed size; the file states it, and must agree.
    for (const char* side : {"width", "height"})
        if (target.GetInt(side) != DisplayMonster::TextureSize)
            target.Fail(side, "the rig's picture is " + std::to_string(DisplayMonster::TextureSize) + " pixels");
    if (target.GetInt("depthBits") != 16) target.Fail("depthBits", "the rig's picture has a 16-bit depth buffer");

    auto root = std::make_unique<GameObject>("DisplayMonster");
    GameObject* modelObject = root->CreateChild("Model");
    ReadSpecies(content, context, model, monsterId, [&](JsonReader& species) {
        // Built into the child and not the root, so the model can be scaled without affecting the
        // camera and the light.
        MonsterTemplateBuilder::BuildInto(*modelObject, species, monsterId, context);
    });
    if (content.HasErrors()) return nullptr;
    // The monster builder set the species' own scale; the rig shows it at its display size.
    modelObject->GetTransform().SetLocalScale(engine::Vector3(modelScale));

    GameObject* cameraObject = root->CreateChild("Camera");
    const engine::Vector3 position = cameraData.GetVector3("position");
    cameraObject->GetTransform().SetLocalPosition(position);
    // The view direction is target minus position: from (0, 1, -3) towards (0, 1, 0) it is (0, 0,
    // 3). The two points must differ, or there is no direction to look in.
    cameraObject->GetTransform().SetLocalRotation(
        engine::math::LookRotation(cameraData.GetVector3("lookAt") - position));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = cameraData.GetFloat("fieldOfView");
    camera->nearClipPlane = cameraData.GetFloat("nearClip");
    camera->farClipPlane = cameraData.GetFloat("farClip");
    camera->clearFlags = engine::CameraClear::SolidColor;
    camera->backgroundColor = cameraData.GetColor("background");
    // Off until the rig gives it its picture: it must never draw onto the screen.
    camera->SetEnabled(false);

    GameObject* lightObject = root->CreateChild("Light");
    lightObject->GetTransform().SetLocalEulerAngles(lightData.GetVector3("rotation"));
    auto* light = lightObject->AddComponent<engine::Light>();
    light->color = lightData.GetColor("color");
    light->intensity = lightData.GetFloat("intensity");
    // A second light on the same object supplies the ambient colour. The rotation set above
    // matters only to the first, as ambient light has no direction.
    auto* ambient = lightObject->AddComponent<engine::Light>();
    ambient->type = engine::LightType::Ambient;
    ambient->color = lightData.GetColor("ambient");
    // Second check, for the camera and light fields read since the first one.
    if (content.HasErrors()) return nullptr;
    // Added once the model, camera and light children are all in place.
    root->AddComponent<DisplayMonster>();
    return root;
}
