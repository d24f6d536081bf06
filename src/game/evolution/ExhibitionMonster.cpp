/*
 * Reveals the hidden head decorations of a display model; one that is not set is skipped without
 * error.
 */
#include "game/evolution/ExhibitionMonster.h"

#include "engine/core/GameObject.h"

void ExhibitionMonster::Cry()
{
    for (const engine::Ref<engine::GameObject>& decoration : {objTear, objBandage})
        if (decoration) decoration->SetActive(true);
}

void ExhibitionMonster::RemapRefs(const engine::RefRemap& remap)
{
    remap(objTear);
    remap(objBandage);
}
