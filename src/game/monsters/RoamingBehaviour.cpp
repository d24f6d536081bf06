/*
 * Alternates walking and waiting: Aggro picks a target, Action steers to it and on arrival
 * schedules the next Aggro, with roaming telling the two phases apart.
 */
#include "game/monsters/RoamingBehaviour.h"

#include "engine/core/Random.h"
#include "game/core/Game.h"
#include "game/monsters/AMonster.h"

void RoamingBehaviour::Aggro()
{
    roaming = true;
    target(getRoamPoint ? getRoamPoint() : nullptr);
}

void RoamingBehaviour::Action()
{
    AMonster* self = aMonster.Get();
    if (!self) return;
    if (engine::GameObject* point = target()) {
        const engine::Vector3 own = GetTransform().GetPosition();
        const engine::Vector3 goal = point->GetTransform().GetPosition();
        if (roaming && glm::distance(own, goal) < ArrivalDistance) {
            // Clearing roaming keeps later calls from scheduling the pause again until Aggro sets
            // it.
            roaming = false;
            self->MoveTo(own);
            StopRoutine(_pause);
            _pause = InvokeCallback(GetRandom().Range(MinPause, MaxPause), [this] { Aggro(); });
        } else {
            self->MoveTo(goal);
        }
    }
    Game* theGame = game();
    if (theGame && theGame->state() == Game::States::Win) self->Victory();
}
