/*
 * Draws a potion's kind at random and plays out its burst. Init picks the kind, which indexes the
 * materials, effects and KindSounds, so those tables must follow the order of Potions. Explode,
 * called on contact, swaps the bottle for the kind's effect and stamps the time.
 */
#include "game/monsters/Potion.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/data/ResourcesManager.h"
#include "platform/game_utility/GameUtilityManager.h"

namespace {

// The sound of each kind's burst, by Potions value.
constexpr std::array<const char*, Potion::KindCount> KindSounds{"Shock", "HealPop", "FireBoom", "Iceboom"};

}  // namespace

void Potion::RemapRefs(const engine::RefRemap& remap)
{
    AThrowable::RemapRefs(remap);
    remap(meshes);
    remap(mesh);
    for (auto& effect : effects) remap(effect);
}

void Potion::Init()
{
    // The draw is used as an index at once, so it has to stay within 0 to 3; KindCount itself is
    // the exclusive end.
    _type = static_cast<Potions>(GetRandom().Range(0, KindCount));
    const auto& material = materials[static_cast<std::size_t>(_type)];
    if (mesh && material) mesh->SetSharedMaterial(material);
}

void Potion::Launch(const engine::Vector3& throwDirection)
{
    AThrowable::Launch(throwDirection);
    if (platform::GameUtilityManager* nv = nvManager()) nv->PlaySound("Launch");
}

void Potion::OnCollisionEnter(const engine::Collision& /*collision*/)
{
    Explode();
}

void Potion::Explode()
{
    engine::Scene* scene = GetScene();
    const ResourcesManager* resources = resourcesManager();
    if (const engine::GameObject* burst = resources ? resources->potionEclat.Get() : nullptr)
        scene->Instantiate(*burst, GetTransform().GetPosition(), engine::Quaternion(1, 0, 0, 0), CurrentMapObject());
    platform::GameUtilityManager* nv = nvManager();
    if (nv) nv->PlaySound("PotionBreak");
    // Once kinematic, the body no longer flies or falls on after the burst.
    if (_rigidbody) _rigidbody->SetIsKinematic(true);
    if (meshes) meshes->SetActive(false);
    const auto kind = static_cast<std::size_t>(_type);
    if (effects[kind]) effects[kind]->SetActive(true);
    if (nv) nv->PlaySound(KindSounds[kind]);
    time = static_cast<float>(GetTime().GetTime());
}
