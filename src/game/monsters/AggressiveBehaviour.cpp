/*
 * Chooses a fighter's target and drives it each frame. Action calls Aggro when there is no target,
 * and otherwise moves and attacks while the game is Playing. Enemies go for the closest ally and
 * turn to the player when none remains.
 */
#include "game/monsters/AggressiveBehaviour.h"

#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/Map.h"
#include "game/core/Player.h"
#include "game/core/Step.h"
#include "game/monsters/AMonster.h"

void AggressiveBehaviour::Awake()
{
    AMonsterBehaviour::Awake();
    _step = GetGameObject()->GetComponentInParent<Step>();
    if (_step) {
        if (Player* thePlayer = player()) target(thePlayer->GetGameObject());
    }
}

void AggressiveBehaviour::RemapRefs(const engine::RefRemap& remap)
{
    AMonsterBehaviour::RemapRefs(remap);
    remap(_step);
}

void AggressiveBehaviour::Aggro()
{
    AMonster* self = aMonster.Get();
    Game* theGame = game();
    Map* map = theGame ? theGame->map.Get() : nullptr;
    if (!self) return;
    const engine::Vector3 position = GetTransform().GetPosition();
    if (!self->isEnemy) {
        target(map ? map->GetClosestEnemyMonster(position) : nullptr);
    } else if (map && map->NbAlliesRemaining() > 0) {
        target(map->GetClosestAllyMonster(position));
    } else {
        Player* thePlayer = player();
        target(thePlayer ? thePlayer->GetGameObject() : nullptr);
    }
}

void AggressiveBehaviour::Action()
{
    AMonster* self = aMonster.Get();
    Game* theGame = game();
    if (!self || !theGame) return;
    // A destroyed target reads as none, so this frame only picks a new one; moving and attacking
    // wait for the next.
    if (!target()) {
        Aggro();
    } else if (theGame->state() == Game::States::Playing) {
        const DataManager* data = dataManager();
        // Below level 2 the monster does not walk, but still attacks what is in reach.
        if (data && data->GetLevel() >= 2) self->MoveTo(target()->GetTransform().GetPosition());
        if (self->IsTargetInRange() && self->canAttack) self->Attack();
    }
    // Victory clears isActive, which keeps this from running again.
    if (theGame->state() == Game::States::Win && !self->isEnemy && self->isActive) self->Victory();
}
