/*
 * Steers a navigation agent for a monster. GoTo enables the agent, applies the cool-down and
 * passes the point to SetDestination, which plans a path or falls back to the nearest walkable
 * point. The initial speed, read from the agent in Start, is what ResetSpeed returns to after
 * temporary changes.
 */
#include "game/monsters/AgentController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/time/Time.h"

namespace {
// A destination this close to the last one, while the agent still has its path, is not planned
// again: the behaviours ask every frame for a target that mostly stands still.
constexpr float ReplanDistance = 0.1f;
}  // namespace

void AgentController::Awake()
{
    NVBehaviour::Awake();
    _navMeshAgent = GetComponent<engine::NavMeshAgent>();
}

void AgentController::RemapRefs(const engine::RefRemap& remap)
{
    remap(_navMeshAgent);
}

void AgentController::Start()
{
    TpOnSurface();
    if (_navMeshAgent) _initialSpeed = _navMeshAgent->GetSpeed();
}

void AgentController::Update()
{
    if (_cooldown > 0) _cooldown -= GetTime().GetDeltaTime();
}

float AgentController::GetSpeed() const
{
    return _navMeshAgent ? _navMeshAgent->GetSpeed() : 0.0f;
}

void AgentController::SetSpeed(float newSpeed, bool setAsInitialSpeed, float duration)
{
    if (!_navMeshAgent) return;
    const float previous = _navMeshAgent->GetSpeed();
    _navMeshAgent->SetSpeed(newSpeed);
    if (setAsInitialSpeed) _initialSpeed = newSpeed;
    // At speed 4, a call with 6, true and 2 gives speed and initial speed 6 for two seconds, then
    // 4 for both.
    if (duration > 0) {
        StopRoutine(_restore);
        _restore = InvokeCallback(duration, [this, previous, setAsInitialSpeed] {
            if (!_navMeshAgent) return;
            _navMeshAgent->SetSpeed(previous);
            if (setAsInitialSpeed) _initialSpeed = previous;
        });
    }
}

void AgentController::ResetSpeed()
{
    if (_navMeshAgent) _navMeshAgent->SetSpeed(_initialSpeed);
}

void AgentController::SetRange(float rangeMultiplier)
{
    if (_navMeshAgent) _navMeshAgent->SetRadius(_navMeshAgent->GetRadius() * rangeMultiplier);
}

void AgentController::GoTo(const engine::Vector3& target, bool resetSpeed, float coolDown)
{
    if (!_navMeshAgent) return;
    // SetDestination ignores a disabled agent, so enabling has to come first.
    _navMeshAgent->SetEnabled(true);
    if (resetSpeed) _navMeshAgent->SetSpeed(_initialSpeed);
    // A call with coolDown 0 passes even while a wait is running, and clears that wait.
    if (coolDown == 0 || _cooldown <= 0) {
        _cooldown = coolDown;
        SetDestination(target);
    }
}

void AgentController::Disable()
{
    if (_navMeshAgent) _navMeshAgent->SetEnabled(false);
    // Forgetting the last destination makes the next request plan afresh, even for the same point.
    _hasLastDestination = false;
}

void AgentController::SetDestination(const engine::Vector3& destination)
{
    engine::NavMeshAgent* agent = _navMeshAgent.Get();
    if (!agent || !agent->IsActiveAndEnabled()) return;
    // The distance is measured from the last planned point, not the last requested one, so slow
    // drift adds up: for a target moving 0.04 per call, 0.04 and 0.08 are skipped and 0.12 is
    // planned.
    if (_hasLastDestination && agent->HasPath() && glm::distance(destination, _lastDestination) < ReplanDistance)
        return;
    _lastDestination = destination;
    _hasLastDestination = true;

    // The old path goes first, so that an invalid result leaves the agent with none to follow.
    agent->ResetPath();
    engine::NavMeshPath path;
    if (agent->CalculatePath(destination, path)) {
        switch (path.status) {
        case engine::NavMeshPathStatus::Complete: agent->SetDestination(destination); break;
        case engine::NavMeshPathStatus::Partial:
            if (!path.corners.empty()) agent->SetDestination(path.corners.back());
            break;
        case engine::NavMeshPathStatus::Invalid: break;  // left without a path: it stops
        }
        return;
    }
    const engine::Vector3 closest = FindClosestNavPoint(destination, 0.1f);
    if (closest != engine::Vector3(0, 0, 0)) agent->SetDestination(closest);
}

engine::Vector3 AgentController::FindClosestNavPoint(const engine::Vector3& destination, float distance) const
{
    const engine::NavMesh* nav = GetScene() ? GetScene()->GetContext().Get<engine::NavMesh>() : nullptr;
    if (!nav) return {0, 0, 0};
    for (;;) {
        if (const auto hit = nav->SamplePosition(destination, distance)) return hit->position;
        // The limit is tested after a failed sample, so the last radius tried exceeds 20: from 0.1
        // the search doubles through 12.8 to 25.6, from 0.3 through 19.2 to 38.4.
        if (distance > SurfaceSearchLimit) return {0, 0, 0};
        distance *= 2;
    }
}

void AgentController::TpOnSurface()
{
    engine::Transform& t = GetTransform();
    t.SetPosition(FindClosestNavPoint(t.GetPosition(), 0.3f));
}
