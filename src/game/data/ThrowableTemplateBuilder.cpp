#include "game/data/ThrowableTemplateBuilder.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/JsonReader.h"
#include "game/data/BodyPlan.h"
#include "game/data/ContentContext.h"
#include "game/data/ContentFields.h"
#include "game/data/EffectTemplateBuilder.h"
#include "game/monsters/Potion.h"

namespace {

using engine::GameObject;
using engine::JsonReader;

enum class ThrowableKind { CaptureCube, SuperCaptureCube, Potion };

std::unique_ptr<GameObject> BuildPotion(JsonReader& content, ContentContext& context)
{
    const BodyPlan::ColorSlots slots = ContentFields::ColorSlots(content, "colors");
    const BodyPlan plan = BodyPlan::Read(content, "parts", &slots);
    const std::string liquid = content.GetString("liquid");
    const int liquidPart = plan.Find(liquid);
    if (liquidPart < 0) content.Fail("liquid", "'" + liquid + "' is not a part of the bottle");
    const float radius = content.GetObject("collider").GetFloat("radius");
    if (!(radius > 0)) content.Fail("collider.radius", "expected a positive number");
    std::vector<JsonReader> kinds = content.GetArray("kinds");
    if (kinds.size() != static_cast<std::size_t>(Potion::KindCount))
        content.Fail("kinds", "expected one entry per potion kind, found " + std::to_string(kinds.size()));
    if (content.HasErrors()) return nullptr;

    auto root = std::make_unique<GameObject>("Potion");
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetMass(1.0f);
    root->AddComponent<engine::SphereCollider>(radius)->SetEnabled(false);
    auto* potion = root->AddComponent<Potion>();

    GameObject* meshes = root->CreateChild("Meshes");
    const std::string& liquidPath = plan.parts[static_cast<std::size_t>(liquidPart)].path;
    const BodyPlan::Model built =
        plan.Build(*meshes, {liquidPath}, context.material, &context.meshes, content.GetFile());
    potion->meshes = meshes;
    if (const auto it = built.objects.find(liquid); it != built.objects.end())
        potion->mesh = it->second->GetComponent<engine::MeshRenderer>();

    const auto names = EnumNames(Potions{});
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        JsonReader& kind = kinds[i];
        if (kind.GetString("kind") != names[i]) kind.Fail("kind", "expected " + std::string(names[i]) + " here");
        potion->materials[i] = engine::Material::Create(kind.GetColor("color"));
        GameObject* cloud = root->CreateChild("Cloud" + std::string(names[i]));
        JsonReader effect = kind.GetObject("cloud");
        EffectTemplateBuilder::BuildInto(effect, *cloud);
        cloud->SetActive(false);
        potion->effects[i] = cloud;
    }
    return root;
}

}  // namespace

std::unique_ptr<GameObject> ThrowableTemplateBuilder::Build(JsonReader& content, std::string_view /*path*/,
                                                            ContentContext& context)
{
    const ThrowableKind kind =
        content.GetEnum<ThrowableKind>("kind", {{"captureCube", ThrowableKind::CaptureCube},
                                                {"superCaptureCube", ThrowableKind::SuperCaptureCube},
                                                {"potion", ThrowableKind::Potion}});
    if (content.HasErrors()) return nullptr;
    switch (kind) {
    case ThrowableKind::CaptureCube: return context.GetCubes().captureCube->CloneTree();
    case ThrowableKind::SuperCaptureCube: return context.GetCubes().superCaptureCube->CloneTree();
    case ThrowableKind::Potion: return BuildPotion(content, context);
    }
    return nullptr;
}
