/*
 * Passes the end of its own object on to the listed ones, skipping references that are already
 * empty.
 */
#include "game/monsters/DestroyOnDeath.h"

#include "engine/core/Scene.h"

void DestroyOnDeath::RemapRefs(const engine::RefRemap& remap)
{
    for (auto& object : objects) remap(object);
}

void DestroyOnDeath::OnDestroyNotQuitting()
{
    engine::Scene* scene = GetScene();
    for (const auto& object : objects)
        if (object) scene->Destroy(object.Get());
}
