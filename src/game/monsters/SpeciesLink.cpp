/*
 * Looks a species up by id in the scene's MonsterLinks; a negative id or missing links give null.
 */
#include "game/monsters/SpeciesLink.h"

#include "game/monsters/MonsterLinks.h"

const Monster* SpeciesLink::Get(const engine::Scene* scene) const
{
    if (id < 0) return nullptr;
    const MonsterLinks* links = MonsterLinks::Find(scene);
    return links ? links->GetMonster(id) : nullptr;
}
