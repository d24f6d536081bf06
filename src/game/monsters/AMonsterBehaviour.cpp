/*
 * Finds the monster on the same object and keeps its references valid through remapping.
 */
#include "game/monsters/AMonsterBehaviour.h"

#include "game/monsters/AMonster.h"

void AMonsterBehaviour::Awake()
{
    NVBehaviour::Awake();
    aMonster = GetComponent<AMonster>();
}

void AMonsterBehaviour::RemapRefs(const engine::RefRemap& remap)
{
    remap(aMonster);
    remap(_target);
}
