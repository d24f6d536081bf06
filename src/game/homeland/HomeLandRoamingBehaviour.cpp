/*
 * Walks a monster between random points: Action moves it toward the target until it is within
 * ArrivalRadius, then picks the next point and schedules a later Aggro, which picks again.
 */
#include "game/homeland/HomeLandRoamingBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/homeland/HomeLandMap.h"
#include "game/monsters/AMonster.h"
#include "game/monsters/AgentController.h"

void HomeLandRoamingBehaviour::Aggro()
{
    roaming = true;
    target(HomeLandMap::GetRoamPoint());
}

float HomeLandRoamingBehaviour::ArrivalRadius() const
{
    const AMonster* self = aMonster.Get();
    const AgentController* legs = self ? self->agentController.Get() : nullptr;
    const engine::NavMeshAgent* agent = legs ? legs->GetAgent() : nullptr;
    return ArrivalDistance + (agent ? agent->GetStoppingDistance() : 0.0f);
}

void HomeLandRoamingBehaviour::Action()
{
    AMonster* self = aMonster.Get();
    engine::GameObject* point = target();
    // Without spawn points the target is null, and no move is ordered.
    if (!self || !point) return;
    engine::Vector3 toPoint = point->GetTransform().GetPosition() - GetTransform().GetPosition();
    // Height is dropped, so a point above or below the monster's own position can still be
    // reached.
    toPoint.y = 0;
    if (roaming && glm::length(toPoint) < ArrivalRadius()) {
        target(HomeLandMap::GetRoamPoint());
        InvokeCallback(GetRandom().Range(MinPause, MaxPause), [this] { Aggro(); });
    } else {
        self->MoveTo(point->GetTransform().GetPosition());
    }
}
