/*
 * Reads a step's progress straight from its child list: child 0 is the landing point, and the step
 * counts as cleared once at most one child remains.
 */
#include "game/core/Step.h"

#include "game/monsters/Monster.h"

engine::GameObject* Step::GetLandingPoint() const
{
    const engine::GameObject* self = GetGameObject();
    return self->GetChildCount() > 0 ? self->GetChild(0) : nullptr;
}

bool Step::HasEnemiesLeft() const
{
    return GetGameObject()->GetChildCount() > 1;
}

void Step::ActivateMonsters() const
{
    for (Monster* monster : GetGameObject()->GetComponentsInChildren<Monster>()) monster->Active();
}

void Step::Start()
{
    for (AMonster* monster : GetGameObject()->GetComponentsInChildren<AMonster>()) monster->isEnemy = true;
}
