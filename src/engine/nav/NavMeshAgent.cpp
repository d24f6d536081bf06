#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"

namespace engine {

namespace {

constexpr float ArrivalTolerance = 0.05f;     // metres beyond the stopping distance that still count
constexpr float BlockedProgressRatio = 0.25f; // headway below this share of the wanted speed is "blocked"
constexpr float BlockedArrivalTime = 0.3f;    // seconds blocked near the end before the agent gives up
constexpr float BlockedNearWidths = 3.0f;     // "near the end": within this many body widths of it
constexpr float TeleportDistanceSqr = 1e-6f;  // a larger change of the object's position came from outside
constexpr float TurnMinSpeed = 0.1f;          // metres per second: slower motion does not turn the agent
// The crowd's avoidance also steers away from the surface's edges, so an agent whose goal lies at
// an edge would stop short of it; the last metres are walked without it (collisions between agents
// are still resolved). Agents without a path do not avoid either: they stand and are pushed.
constexpr float AvoidanceEndRange = 2.0f;    // metres

Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }
float DistanceSqr(const Vector3& a, const Vector3& b) { return glm::dot(a - b, a - b); }

dtCrowdAgentParams CrowdParameters(float radius, float height, float acceleration, float maxSpeed, bool avoid,
                                   void* owner)
{
    dtCrowdAgentParams params{};
    params.radius = radius;
    params.height = height;
    params.maxAcceleration = acceleration;
    params.maxSpeed = maxSpeed;
    params.collisionQueryRange = std::max(1.0f, radius * 12.0f);
    params.pathOptimizationRange = std::max(2.0f, radius * 30.0f);
    // No separation steering: it pushes an agent off its goal when another one comes near, and
    // avoidance with the crowd's collision resolution already keeps agents apart.
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (avoid) params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    params.userData = owner;
    return params;
}

}  // namespace

NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other),
      _speed(other._speed),
      _angularSpeed(other._angularSpeed),
      _acceleration(other._acceleration),
      _radius(other._radius),
      _height(other._height),
      _stoppingDistance(other._stoppingDistance),
      _autoBraking(other._autoBraking)
{
}

NavMeshAgent::~NavMeshAgent()
{
    // OnDisable has normally run; this covers a component freed while still registered.
    if (_navMesh) {
        LeaveSurface();
        _navMesh->Unregister(*this);
    }
}

void NavMeshAgent::OnEnable()
{
    _navMesh = GetScene() ? GetScene()->GetContext().Get<NavMesh>() : nullptr;
    if (!_navMesh) {
        log::Warn("NavMeshAgent '{}': no navigation service; the agent stands still", GetGameObject()->GetName());
        return;
    }
    _navMesh->Register(*this);
    _placementPending = true;
    _offSurfaceReported = false;
    _destinationReported = false;
}

void NavMeshAgent::OnDisable()
{
    if (!_navMesh) return;
    LeaveSurface();
    _navMesh->Unregister(*this);
    _navMesh = nullptr;
    _hasPath = false;
}

bool NavMeshAgent::EnsurePlaced()
{
    if (!_navMesh) return false;
    if (!_placementPending && DistanceSqr(GetTransform().GetPosition(), _lastPosition) > TeleportDistanceSqr)
        _placementPending = true;
    if (_placementPending) return Place();
    return IsInCrowd();
}

bool NavMeshAgent::Place()
{
    _placementPending = false;
    LeaveSurface();
    const Vector3 position = GetTransform().GetPosition();
    _lastPosition = position;
    NavMeshSurface* surface = _navMesh->GetActiveSurface();
    std::optional<NavMeshSurface::Location> at;
    if (surface) at = surface->FindNearest(position, NavMesh::QueryHalfExtents());
    if (!at) {
        ReportOffSurface(position);
        _hasPath = false;
        return false;
    }
    const int index =
        surface->AddAgent(at->position, CrowdParameters(_radius, _height, _acceleration, _speed, false, this));
    if (index < 0) {
        log::Warn("NavMeshAgent '{}': the crowd of '{}' is full ({} agents); the agent stands still",
                  GetGameObject()->GetName(), surface->GetName(), NavMeshSurface::MaxAgents);
        _hasPath = false;
        return false;
    }
    _surface = surface;
    _crowdIndex = index;
    _offSurfaceReported = false;
    GetTransform().SetPosition(at->position);
    _lastPosition = GetTransform().GetPosition();
    if (_hasPath) {
        // Teleported or moved to another surface: walk on to the same destination from here.
        _hasPath = false;
        SetDestination(_requested);
    }
    return true;
}

void NavMeshAgent::ReportOffSurface(const Vector3& position)
{
    if (_offSurfaceReported) return;
    _offSurfaceReported = true;
    const std::string& name = GetGameObject()->GetName();
    const NavMeshSurface* surface = _navMesh->GetActiveSurface();
    if (!surface)
        log::Warn("NavMeshAgent '{}': there is no navigation surface; the agent stands still", name);
    else if (surface->IsEmpty())
        log::Warn("NavMeshAgent '{}': surface '{}' is empty; the agent stands still", name, surface->GetName());
    else
        log::Warn("NavMeshAgent '{}': ({:.2f}, {:.2f}, {:.2f}) is not on surface '{}'; the agent stands still", name,
                  position.x, position.y, position.z, surface->GetName());
}

void NavMeshAgent::LeaveSurface()
{
    if (IsInCrowd()) _surface->RemoveAgent(_crowdIndex);
    _surface = nullptr;
    _crowdIndex = -1;
    _arrived = false;
    _blockedTime = 0;
}

bool NavMeshAgent::SetDestination(const Vector3& target)
{
    _requested = target;
    if (!IsActiveAndEnabled() || !EnsurePlaced()) {
        _hasPath = false;
        return false;
    }
    const std::optional<NavMeshSurface::Location> goal = _surface->FindNearest(target, NavMesh::QueryHalfExtents());
    if (!goal) {
        if (!_destinationReported) {
            _destinationReported = true;
            log::Warn("NavMeshAgent '{}': destination ({:.2f}, {:.2f}, {:.2f}) is off surface '{}'; the agent stops",
                      GetGameObject()->GetName(), target.x, target.y, target.z, _surface->GetName());
        }
        ResetPath();
        return false;
    }
    _destinationReported = false;
    return Follow(*goal);
}

bool NavMeshAgent::Follow(const NavMeshSurface::Location& goal)
{
    dtCrowdAgent* agent = _surface->GetCrowd()->getEditableAgent(_crowdIndex);
    const Vector3 position = ToVector(agent->npos);

    if (_hasPath && goal.polygon == _goalPolygon) {
        // A partial path ends at the reachable point nearest the goal's polygon: it stays.
        if (_pathStatus == NavMeshPathStatus::Partial) {
            _destination = goal.position;
            return true;
        }
        if (_arrived && glm::distance(position, goal.position) <= _stoppingDistance + ArrivalTolerance) {
            _destination = goal.position;
            _pathEnd = goal.position;
            return true;
        }
        // A goal that moved inside its polygon: slide the end of the corridor instead of planning
        // again (a chased target moves every frame).
        if (!_arrived && agent->targetState == DT_CROWDAGENT_TARGET_VALID &&
            agent->corridor.moveTargetPosition(glm::value_ptr(goal.position), _surface->GetQuery(),
                                               &_surface->GetFilter()) &&
            dtVdist2DSqr(agent->corridor.getTarget(), glm::value_ptr(goal.position)) < 1e-6f) {
            dtVcopy(agent->targetPos, agent->corridor.getTarget());
            agent->targetRef = agent->corridor.getLastPoly();
            _destination = goal.position;
            _pathEnd = ToVector(agent->corridor.getTarget());
            RefreshCorners();
            return true;
        }
    }

    NavMeshSurface::Corridor corridor;
    if (!_surface->PlanCorridor({agent->corridor.getFirstPoly(), position}, goal, corridor)) {
        ResetPath();
        return false;
    }
    // Hand the corridor to the crowd the way its own planner does when a search completes. The
    // crowd's search is sliced over frames and restarts with every request, so a target asked for
    // anew each frame would never get past its first slice.
    agent->corridor.setCorridor(glm::value_ptr(corridor.end), corridor.polygons, corridor.count);
    agent->boundary.reset();
    agent->targetRef = corridor.polygons[corridor.count - 1];
    dtVcopy(agent->targetPos, glm::value_ptr(corridor.end));
    agent->targetPathqRef = DT_PATHQ_INVALID;
    agent->targetReplan = false;
    agent->targetReplanTime = 0;
    agent->partial = corridor.partial;
    agent->targetState = DT_CROWDAGENT_TARGET_VALID;

    _hasPath = true;
    _arrived = false;
    _blockedTime = 0;
    _goalPolygon = goal.polygon;
    _destination = goal.position;
    _pathEnd = corridor.end;
    _pathStatus = corridor.partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    RefreshCorners();
    return true;
}

void NavMeshAgent::RefreshCorners()
{
    dtCrowdAgent* agent = _surface->GetCrowd()->getEditableAgent(_crowdIndex);
    agent->ncorners = agent->corridor.findCorners(agent->cornerVerts, agent->cornerFlags, agent->cornerPolys,
                                                  DT_CROWDAGENT_MAX_CORNERS, _surface->GetQuery(),
                                                  &_surface->GetFilter());
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path)
{
    path.Clear();
    if (!IsActiveAndEnabled() || !EnsurePlaced()) return false;
    const std::optional<NavMeshSurface::Location> goal = _surface->FindNearest(target, NavMesh::QueryHalfExtents());
    if (!goal) return false;
    const dtCrowdAgent* agent = _surface->GetCrowd()->getAgent(_crowdIndex);
    const NavMeshSurface::Location start{agent->corridor.getFirstPoly(), ToVector(agent->npos)};
    NavMeshSurface::Corridor corridor;
    if (!_surface->PlanCorridor(start, *goal, corridor)) return false;
    _surface->BuildCorners(start.position, corridor, path);
    return path.status != NavMeshPathStatus::Invalid;
}

void NavMeshAgent::ResetPath()
{
    if (IsInCrowd()) _surface->GetCrowd()->resetMoveTarget(_crowdIndex);
    _hasPath = false;
    _arrived = false;
    _blockedTime = 0;
}

float NavMeshAgent::GetRemainingDistance() const { return ComputeRemainingDistance(); }

float NavMeshAgent::ComputeRemainingDistance() const
{
    if (!_hasPath || !IsInCrowd()) return 0;
    const dtCrowdAgent* agent = _surface->GetCrowd()->getAgent(_crowdIndex);
    const Vector3 position = ToVector(agent->npos);
    if (_arrived || agent->targetState != DT_CROWDAGENT_TARGET_VALID) return glm::distance(position, _pathEnd);
    // The crowd knows the next few corners; past them the straight line to the end is a lower bound.
    float distance = 0;
    Vector3 previous = position;
    for (int i = 0; i < agent->ncorners; ++i) {
        const Vector3 corner = ToVector(&agent->cornerVerts[i * 3]);
        distance += glm::distance(previous, corner);
        previous = corner;
    }
    if (agent->ncorners == 0 || !(agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END))
        distance += glm::distance(previous, _pathEnd);
    return distance;
}

Vector3 NavMeshAgent::GetVelocity() const
{
    if (!IsInCrowd()) return {0, 0, 0};
    return ToVector(_surface->GetCrowd()->getAgent(_crowdIndex)->vel);
}

bool NavMeshAgent::Warp(const Vector3& position)
{
    GetTransform().SetPosition(position);
    _hasPath = false;
    if (!_navMesh || !IsActiveAndEnabled()) return false;
    return Place();
}

bool NavMeshAgent::IsOnNavMesh() { return IsActiveAndEnabled() && EnsurePlaced(); }

void NavMeshAgent::Arrive()
{
    _surface->GetCrowd()->resetMoveTarget(_crowdIndex);
    _arrived = true;
    _blockedTime = 0;
}

void NavMeshAgent::ApplyParameters(float maxSpeed, bool avoid)
{
    dtCrowd* crowd = _surface->GetCrowd();
    const dtCrowdAgentParams& current = crowd->getAgent(_crowdIndex)->params;
    const dtCrowdAgentParams wanted = CrowdParameters(_radius, _height, _acceleration, maxSpeed, avoid, this);
    if (current.maxSpeed == wanted.maxSpeed && current.radius == wanted.radius && current.height == wanted.height &&
        current.maxAcceleration == wanted.maxAcceleration && current.updateFlags == wanted.updateFlags)
        return;
    crowd->updateAgentParameters(_crowdIndex, &wanted);
}

void NavMeshAgent::BeforeCrowdStep()
{
    if (!EnsurePlaced()) return;
    float maxSpeed = _stopped ? 0.0f : _speed;
    const bool walking = _hasPath && !_arrived && !_stopped;
    const float remaining = walking ? ComputeRemainingDistance() : 0.0f;
    const bool avoid = walking && remaining > _stoppingDistance + AvoidanceEndRange;
    if (_autoBraking && walking && _acceleration > 0 && maxSpeed > 0) {
        // Wanted: the speed from which the agent can still stop at the stopping distance. The crowd
        // scales its speed limit down by itself within two radii of the end; divide that out so
        // that the two slow-downs do not multiply.
        const float ahead = std::max(0.0f, remaining - _stoppingDistance);
        const float braking = std::sqrt(2.0f * _acceleration * ahead);
        const dtCrowdAgent* agent = _surface->GetCrowd()->getAgent(_crowdIndex);
        float crowdScale = 1.0f;
        const int last = agent->ncorners - 1;
        if (last >= 0 && (agent->cornerFlags[last] & DT_STRAIGHTPATH_END) && _radius > 0)
            crowdScale = std::min(1.0f, dtVdist2D(agent->npos, &agent->cornerVerts[last * 3]) / (2.0f * _radius));
        if (braking < maxSpeed * crowdScale) maxSpeed = std::min(maxSpeed, braking / crowdScale);
    }
    ApplyParameters(maxSpeed, avoid);
}

void NavMeshAgent::AfterCrowdStep(float deltaTime)
{
    if (!IsInCrowd()) return;
    const dtCrowdAgent* agent = _surface->GetCrowd()->getAgent(_crowdIndex);
    const Vector3 position = ToVector(agent->npos);
    const Vector3 moved = position - _lastPosition;  // after the crowd pushed the agents apart
    Transform& transform = GetTransform();
    if (DistanceSqr(position, _lastPosition) > 1e-12f) {
        transform.SetPosition(position);
        _lastPosition = transform.GetPosition();
    }
    const Vector3 velocity = ToVector(agent->vel);
    TurnToward(velocity, deltaTime);

    if (!_hasPath || _arrived || _stopped) return;
    const float remaining = ComputeRemainingDistance();
    if (remaining <= _stoppingDistance + ArrivalTolerance) {
        Arrive();
        return;
    }
    // Near the end but making no headway along the path (pressed against the others, or sliding
    // round them): other agents hold the places nearer the goal.
    bool blocked = false;
    const float nearEnd = _stoppingDistance + BlockedNearWidths * 2.0f * _radius + ArrivalTolerance;
    if (remaining <= nearEnd && agent->ncorners > 0) {
        const Vector3 ahead = ToVector(agent->cornerVerts) - position;
        const float length = std::sqrt(ahead.x * ahead.x + ahead.z * ahead.z);
        const float wanted = std::sqrt(agent->dvel[0] * agent->dvel[0] + agent->dvel[2] * agent->dvel[2]);
        if (length > 1e-4f && wanted > 1e-3f) {
            const float headway = (moved.x * ahead.x + moved.z * ahead.z) / (length * deltaTime);
            blocked = headway < BlockedProgressRatio * wanted;
        }
    }
    _blockedTime = blocked ? _blockedTime + deltaTime : 0.0f;
    if (_blockedTime >= BlockedArrivalTime) Arrive();
}

void NavMeshAgent::TurnToward(const Vector3& velocity, float deltaTime)
{
    if (_angularSpeed <= 0 || velocity.x * velocity.x + velocity.z * velocity.z < TurnMinSpeed * TurnMinSpeed) return;
    Transform& transform = GetTransform();
    const Vector3 forward = transform.Forward();
    const float yaw = std::atan2(forward.x, forward.z) * math::Rad2Deg;
    const float wanted = std::atan2(velocity.x, velocity.z) * math::Rad2Deg;
    const float maxTurn = _angularSpeed * deltaTime;
    const float turn = std::clamp(math::DeltaAngle(yaw, wanted), -maxTurn, maxTurn);
    if (std::abs(turn) < 1e-4f) return;
    transform.SetRotation(math::AngleAxis(yaw + turn, {0, 1, 0}));
}

}  // namespace engine
