/*
 * Looks the template up afresh on each call and keeps no pointer, so a link holds nothing but its
 * number.
 */
#include "game/monsters/EvolutionFormLink.h"

#include "game/data/ResourcesManager.h"

const Monster* EvolutionFormLink::Get(const engine::Scene* scene) const
{
    if (id < 0) return nullptr;
    const ResourcesManager* resources = NVBehaviour::RESOURCESMANAGER.Get();
    return resources && resources->GetScene() == scene ? resources->GetMonster(id) : nullptr;
}
