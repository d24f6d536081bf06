/*
 * Keeps hit points and destroys the object once damage brings them to 0 or below.
 */
#include "game/monsters/ADamageable.h"

#include "engine/core/Scene.h"
#include "platform/game_utility/GameUtilityManager.h"

void ADamageable::Awake()
{
    NVBehaviour::Awake();
    maxHp = hp;
}

void ADamageable::TakeDamage(float damage)
{
    if (platform::GameUtilityManager* nv = nvManager())
        nv->Vibrate(damage > 3 ? platform::HapticType::Heavy : platform::HapticType::Soft);
    // A second hit in the same frame stops here, so it does not call Die again.
    if (hp <= 0) return;
    hp -= damage;
    if (hp <= 0) Die();
}

void ADamageable::Die()
{
    hp = 0;
    if (engine::Scene* scene = GetScene()) scene->Destroy(GetGameObject());
}
