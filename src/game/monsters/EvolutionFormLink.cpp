#include "game/monsters/EvolutionFormLink.h"

#include "game/monsters/MonsterLinks.h"

const Monster* EvolutionFormLink::Get(const engine::Scene* scene) const
{
    if (id < 0) return nullptr;
    const MonsterLinks* links = MonsterLinks::Find(scene);
    return links ? links->GetMonster(id) : nullptr;
}
