/*
 * Aims the constraint's first source at the player once, in Start; from then on the constraint
 * does the turning.
 */
#include "game/monsters/LookAtPlayer.h"

#include "game/core/Player.h"
#include "game/monsters/LookAtConstraint.h"
#include "game/core/Game.h"
#include "game/homeland/HomeLandMap.h"

void LookAtPlayer::Awake()
{
    NVBehaviour::Awake();
    if (!lookAtConstraintHp) lookAtConstraintHp = GetComponent<LookAtConstraint>();
}

void LookAtPlayer::RemapRefs(const engine::RefRemap& remap)
{
    remap(lookAtConstraintHp);
}

void LookAtPlayer::Start()
{
    LookAtConstraint* constraint = lookAtConstraintHp.Get();
    Player* thePlayer = player();
    if (!constraint || !thePlayer) return;
    if (const Game* g = game(); g && dynamic_cast<const HomeLandMap*>(g->map.Get())) return;
    // This is a copy, so the edited source must be written back. With an empty list, SetSource
    // creates entry 0.
    LookAtConstraint::Source source = constraint->GetSource(0);
    if (constraint->GetSourceCount() == 0) source.weight = 1;
    source.sourceTransform = thePlayer->GetGameObject();
    constraint->SetSource(0, source);
}
