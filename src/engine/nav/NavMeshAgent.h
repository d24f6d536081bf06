#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

class NavMesh;

// Walks its object over the active navigation surface toward a destination, avoiding the other
// agents, and turns it toward its motion. The agent owns its object's position and yaw while it
// stands on the surface: it writes them after the components' Update (FramePhase::AfterUpdate).
// Setting the object's position from outside counts as a teleport (the agent is placed again, and
// keeps its destination).
//
// Lifecycle: OnEnable joins the NavMesh service (null service: one log line, the agent does
// nothing); the agent is placed on the surface at its first use or step, at the nearest point
// within NavMesh::QueryHalfExtents of its position. An agent with no surface there stands still,
// IsOnNavMesh() is false and one log line says why, until it is moved, warped or a surface appears.
// OnDisable leaves the surface and forgets the path.
//
// Motion: the crowd of the surface (DetourCrowd) steers the agent along its path at up to `speed`,
// changing velocity by at most `acceleration`, and steers it around other agents, except over the
// last two metres (avoidance also shies from the surface's edges, and a goal may lie at one) and
// while it has no path; overlapping agents are always pushed apart. Paths are planned at once, in
// full, when SetDestination is called; a destination that moves within its polygon only moves the
// end of the path, so asking every frame for a moving target is cheap.
//
// Arrival: with auto-braking the agent slows so as to stop at the stopping distance. It stops once
// the remaining path is within the stopping distance, or when it is near the end and has been
// blocked (by other agents) for a moment; it keeps its destination, so a later SetDestination to
// the same point does nothing and one farther away walks again.
class NavMeshAgent final : public Component {
    ENGINE_COMPONENT(NavMeshAgent)
public:
    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& other);  // the settings only, not the run-time state
    ~NavMeshAgent() override;

    // --- settings (metres, seconds, degrees) ---
    float GetSpeed() const { return _speed; }
    void SetSpeed(float metresPerSecond) { _speed = metresPerSecond < 0 ? 0 : metresPerSecond; }
    float GetAngularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond; }
    float GetAcceleration() const { return _acceleration; }
    void SetAcceleration(float metresPerSecondSquared)
    {
        _acceleration = metresPerSecondSquared < 0 ? 0 : metresPerSecondSquared;
    }
    float GetRadius() const { return _radius; }
    void SetRadius(float metres) { _radius = metres < 0 ? 0 : metres; }
    float GetHeight() const { return _height; }
    void SetHeight(float metres) { _height = metres; }
    float GetStoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float metres) { _stoppingDistance = metres < 0 ? 0 : metres; }
    // Slow down before the stopping distance so as to stop there (on by default).
    bool GetAutoBraking() const { return _autoBraking; }
    void SetAutoBraking(bool on) { _autoBraking = on; }

    // --- movement ---
    // Plans a path to the surface point nearest `target` (within NavMesh::QueryHalfExtents) and
    // follows it; an unreachable target is approached as near as the surface allows (partial path).
    // False when the agent is off the surface or disabled, or when no surface lies near the target:
    // then the agent has no path and stands still, and one log line says why.
    bool SetDestination(const Vector3& target);
    // The path the agent would take to `target`, without following it. False (status Invalid) as
    // SetDestination.
    bool CalculatePath(const Vector3& target, NavMeshPath& path);
    void ResetPath();
    bool IsStopped() const { return _stopped; }
    // A stopped agent brakes and keeps its path; clearing the flag resumes it.
    void SetStopped(bool stopped) { _stopped = stopped; }
    bool HasPath() const { return _hasPath; }
    NavMeshPathStatus GetPathStatus() const { return _hasPath ? _pathStatus : NavMeshPathStatus::Invalid; }
    // The requested destination, taken to the surface.
    Vector3 GetDestination() const { return _destination; }
    // Along the path to its end (metres); 0 without a path.
    float GetRemainingDistance() const;
    Vector3 GetVelocity() const;
    // Moves the object to `position` and the agent onto the surface there, without a path.
    bool Warp(const Vector3& position);
    // Places the agent first if it was waiting for that.
    bool IsOnNavMesh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMesh;

    bool IsInCrowd() const { return _crowdIndex >= 0; }
    // Places the agent when it waits for placement or its object was moved; true if on the surface.
    bool EnsurePlaced();
    bool Place();
    void LeaveSurface();
    bool Follow(const NavMeshSurface::Location& goal);
    void RefreshCorners();
    void Arrive();
    void ApplyParameters(float maxSpeed, bool avoid);
    float ComputeRemainingDistance() const;
    void TurnToward(const Vector3& velocity, float deltaTime);
    void ReportOffSurface(const Vector3& position);

    // NavMesh's step, around the crowd's update.
    void BeforeCrowdStep();
    void AfterCrowdStep(float deltaTime);

    float _speed = 3.5f;
    float _angularSpeed = 120.0f;
    float _acceleration = 8.0f;
    float _radius = 0.5f;
    float _height = 2.0f;
    float _stoppingDistance = 0.0f;
    bool _autoBraking = true;

    // Run-time state, never copied.
    NavMesh* _navMesh = nullptr;
    int _registryIndex = -1;
    NavMeshSurface* _surface = nullptr;
    int _crowdIndex = -1;
    bool _placementPending = false;
    bool _offSurfaceReported = false;
    bool _destinationReported = false;
    bool _hasPath = false;
    bool _arrived = false;
    bool _stopped = false;
    NavMeshPathStatus _pathStatus = NavMeshPathStatus::Invalid;
    NavMeshSurface::PolyRef _goalPolygon = 0;
    Vector3 _requested{0, 0, 0};    // the destination as asked, replanned after a teleport
    Vector3 _destination{0, 0, 0};  // ... taken to the surface
    Vector3 _pathEnd{0, 0, 0};      // where the path ends: the destination, or the nearest reachable point
    Vector3 _lastPosition{0, 0, 0}; // where the agent last put its object (world)
    float _blockedTime = 0;         // how long the agent has made no headway near the end (seconds)
};

}  // namespace engine
