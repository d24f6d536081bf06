#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/core/NVBehaviour.h"

namespace engine {
class NavMeshAgent;
}

// A monster's legs: drives the navigation agent on the same object. The agent's speed, radius,
// stopping distance, acceleration and turning come from the template; this changes only speed and
// radius.
//
// Lifecycle: Awake finds the agent. Start places the monster on the walkable surface (TpOnSurface)
// and takes the agent's speed as the initial speed (BoostStats may replace it later). Update counts
// down the GoTo cool-down.
class AgentController : public NVBehaviour {
    ENGINE_COMPONENT(AgentController)
public:
    static constexpr float SurfaceSearchLimit = 20.0f;  // radius beyond which a nav point search gives up

    float GetSpeed() const;
    // Sets the speed (and the initial speed when setAsInitialSpeed). With duration > 0 the previous
    // speed comes back after that many seconds of game time (into the initial speed too when
    // setAsInitialSpeed); -1: no restore.
    void SetSpeed(float newSpeed, bool setAsInitialSpeed, float duration);
    void ResetSpeed();
    void SetRange(float rangeMultiplier);
    // Enables the agent and sends it to `target`, unless a cool-down is running (coolDown 0 always
    // goes through).
    void GoTo(const engine::Vector3& target, bool resetSpeed, float coolDown);
    void Disable();
    // A complete path is followed; a partial one to its last corner; an invalid one stops the agent.
    // When no path can be computed at all, the nearest walkable point within 25.6 of the destination
    // is tried.
    void SetDestination(const engine::Vector3& destination);
    // The nearest walkable point within `distance` of `destination`, doubling the radius while it is
    // at most 20; the zero vector when none is found.
    engine::Vector3 FindClosestNavPoint(const engine::Vector3& destination, float distance) const;
    void TpOnSurface();

    float GetInitialSpeed() const { return _initialSpeed; }
    engine::NavMeshAgent* GetAgent() const { return _navMeshAgent.Get(); }
    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::NavMeshAgent> _navMeshAgent;
    float _initialSpeed = 0;
    float _cooldown = 0;
    engine::RoutineHandle _restore;
    // The last destination handed to the agent: a request for (nearly) the same point while the
    // agent still follows its path is not planned again.
    engine::Vector3 _lastDestination{0, 0, 0};
    bool _hasLastDestination = false;
};
