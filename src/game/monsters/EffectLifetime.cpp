/*
 * Ages an effect in game time and destroys its object when the particles or the time run out.
 */
#include "game/monsters/EffectLifetime.h"

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

void EffectLifetime::Update()
{
    _age += GetTime().GetDeltaTime();
    // Before minSeconds, a system that has emitted nothing yet would count as spent.
    if (_age < minSeconds) return;
    bool alive = false;
    for (const engine::ParticleSystem* particles : GetGameObject()->GetComponentsInChildren<engine::ParticleSystem>())
        alive = alive || particles->IsAlive();
    if (!alive || _age >= maxSeconds) GetScene()->Destroy(GetGameObject());
}
