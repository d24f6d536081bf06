#pragma once

#include <functional>

#include "engine/routine/RoutineScheduler.h"
#include "game/monsters/AMonsterBehaviour.h"

// The mind of a safari monster: walk to a roam point, pause 0.5 to 4 s, walk to the next one.
//
// Lifecycle: Start calls Aggro(). The pause is a delayed call on this component.
class RoamingBehaviour : public AMonsterBehaviour {
    ENGINE_COMPONENT(RoamingBehaviour)
public:
    static constexpr float ArrivalDistance = 0.5f;
    static constexpr float MinPause = 0.5f;  // seconds
    static constexpr float MaxPause = 4.0f;

    bool roaming = true;  // walking to a point (false while pausing at it)
    // The roam point to walk to next: the safari map among the parents supplies it (a uniformly
    // chosen child of its roam-point container). Set by whoever places the monster; without it the
    // monster has no target and stands still.
    std::function<engine::GameObject*()> getRoamPoint;

    void Aggro() override;
    void Action() override;
    // The base Aggro (nothing), for the home land's subclass.
    void BaseAggro() { AMonsterBehaviour::Aggro(); }

protected:
    void Start() override { Aggro(); }

private:
    engine::RoutineHandle _pause;
};
