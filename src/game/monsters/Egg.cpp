/*
 * Runs one hatching from a single animation. Open only sets the trigger and plays a sound; the
 * event that Awake hung on the clip later calls Explode, which swaps the whole shell for its
 * fragments, pushes them apart, shows a monster and has the EggManager wind the scene up. The
 * fragments are switched on before Blast so that there is something to push. Without an animator
 * and its controller no event is hung, and Open does not lead to Explode.
 */
#include "game/monsters/Egg.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/monsters/AnimatorEventLoader.h"
#include "game/monsters/EggManager.h"
#include "game/monsters/Monster.h"
#include "platform/game_utility/GameUtilityManager.h"

void Egg::RemapRefs(const engine::RefRemap& remap)
{
    remap(fractures);
    remap(mesh);
    remap(_animator);
}

void Egg::Awake()
{
    NVBehaviour::Awake();
    _animator = GetGameObject()->GetComponentInChildren<engine::Animator>();
    engine::Animator* animator = _animator.Get();
    if (!animator || !animator->GetController()) return;
    AnimatorEventLoader* loader = AnimatorEventLoader::BuildBind(*animator, true);
    // The callback holds a Ref, not a bare pointer, so an event that fires after the egg is
    // destroyed does nothing.
    engine::Ref<Egg> self = this;
    loader->AddEvent(loader->GetClip("Open"), BreakTime, [self] {
        if (self) self->Explode();
    });
}

void Egg::Open()
{
    if (_animator) _animator->SetTrigger("Open");
    if (platform::GameUtilityManager* utility = nvManager()) utility->PlaySound("Egglosion");
}

void Egg::Explode()
{
    if (engine::GameObject* pieces = fractures.Get()) {
        // The fragments are switched on one by one as well as their parent, since a child that is
        // itself inactive stays hidden under an active parent.
        for (std::size_t i = 0; i < pieces->GetChildCount(); ++i) pieces->GetChild(i)->SetActive(true);
        pieces->SetActive(true);
    }
    if (platform::GameUtilityManager* utility = nvManager()) utility->PlaySound("EggAlive");
    if (mesh) mesh->SetActive(false);
    Blast();
    CreateMob();
    // Reset starts the 3 s wait that closes the scene, as long as the hatched monster is kept.
    if (const Game* g = game(); g && g->eggManager) g->eggManager->Reset();
}

void Egg::Blast()
{
    auto* physics = GetScene()->GetContext().Get<engine::PhysicsWorld>();
    if (!physics) return;
    const engine::Vector3 position = GetTransform().GetPosition();
    const engine::Vector3 centre = position + engine::Vector3(0, BlastHeight, 0);
    // Bodies are looked for around the egg itself, while the push comes from BlastHeight above it.
    for (engine::Collider* collider : physics->OverlapSphere(position, RADIUS))
        if (engine::Rigidbody* body = collider->GetGameObject()->GetComponent<engine::Rigidbody>())
            body->AddExplosionForce(POWER, centre, RADIUS, UP_FORCE, engine::ForceMode::Impulse);
}

int Egg::CreateMob()
{
    // Empty entries are dropped first, so the draw cannot land on one: a pool of 4 with one empty
    // entry draws from 3.
    std::vector<const Monster*> pool;
    for (const auto& species : pfMonstersPool)
        if (species) pool.push_back(species.Get());
    if (pool.empty()) {
        engine::log::Error("Egg: no species to hatch");
        return -1;
    }
    // Relies on Range leaving out its upper bound: with 3 species the index must be 0, 1 or 2.
    const Monster* species = pool[static_cast<std::size_t>(GetRandom().Range(0, static_cast<int>(pool.size())))];
    // The species put in place of the draw is also the one whose id is returned.
    if (const Monster* first = species->evolutions.previousEvolution.Get(GetScene())) species = first;
    const Game* g = game();
    engine::Scene* scene = GetScene();
    const engine::Quaternion turned = engine::math::AngleAxis(HatchedYaw, {0, 1, 0});
    engine::GameObject* created = scene->Instantiate(*species->GetGameObject(), GetTransform().GetPosition(), turned,
                                                     g ? g->trash.Get() : nullptr);
    if (Monster* monster = created->GetComponent<Monster>()) {
        // Only shown: its agent stays off, or it would be put on the nearest walkable ground (the
        // hidden level's), and its bar is hidden.
        monster->SetIdle();
        // Its roar: what Attack amounts to on a monster that was never activated (the trigger alone).
        if (engine::Animator* animator = monster->GetAnimator()) animator->SetTrigger("attack");
    }
    // Written straight to the saved key, so the egg is used up even when there is no EggManager to
    // do it.
    if (DataManager* data = dataManager()) data->SetInt(EggManager::StateKey, EggManager::NoEgg);
    scene->Destroy(created, HatchedLifetime);
    scene->Destroy(GetGameObject(), HatchedLifetime);
    return species->monsterId;
}
