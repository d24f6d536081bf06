#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class dtCrowd;
struct dtCrowdAgentParams;

namespace engine {

class NavMeshGeometry;

// The walkable surface of one map: baked from its geometry when constructed (Recast, one tile),
// queried with Detour. It also owns the crowd that moves the agents standing on it, created when
// the first agent arrives. A surface whose geometry has no walkable part is empty: it says so once
// in the log and answers every query with "nothing".
//
// Single-threaded: queries share scratch buffers.
class NavMeshSurface {
public:
    using PolyRef = std::uint32_t;  // a polygon of the surface; 0 is none
    static constexpr int MaxPathPolygons = 256;
    static constexpr int MaxAgents = 128;

    // A point on the surface and the polygon it lies in.
    struct Location {
        PolyRef polygon = 0;
        Vector3 position{0, 0, 0};
    };
    // A chain of polygons from a start to a goal (or, partial, to the reachable polygon nearest the
    // goal, with `end` the goal clamped into it). `polygons` points into the surface's scratch
    // buffer and is valid until the next planning call.
    struct Corridor {
        const PolyRef* polygons = nullptr;
        int count = 0;
        Vector3 end{0, 0, 0};
        bool partial = false;
    };

    NavMeshSurface(const NavMeshBuildSettings& settings, const NavMeshGeometry& geometry, std::string name = {});
    ~NavMeshSurface();
    NavMeshSurface(const NavMeshSurface&) = delete;
    NavMeshSurface& operator=(const NavMeshSurface&) = delete;

    const std::string& GetName() const { return _name; }
    const NavMeshBuildSettings& GetSettings() const { return _settings; }
    bool IsEmpty() const { return _query == nullptr; }
    int GetPolygonCount() const { return _polygonCount; }

    // The nearest surface point (straight-line distance) to `point` inside the box
    // point ± halfExtents.
    std::optional<Location> FindNearest(const Vector3& point, const Vector3& halfExtents) const;
    // The nearest surface point within maxDistance of `point`.
    std::optional<NavMeshHit> SamplePosition(const Vector3& point, float maxDistance) const;
    // Both ends are taken to the surface within `endHalfExtents`; false (status Invalid) when
    // either end has no surface there.
    bool CalculatePath(const Vector3& from, const Vector3& to, const Vector3& endHalfExtents,
                       NavMeshPath& path) const;

    // --- planning and crowd, for NavMesh and NavMeshAgent ---
    bool PlanCorridor(const Location& start, const Location& goal, Corridor& corridor) const;
    void BuildCorners(const Vector3& start, const Corridor& corridor, NavMeshPath& path) const;

    // Null for an empty surface.
    dtCrowd* GetCrowd();
    dtNavMeshQuery* GetQuery() const { return _query; }
    const dtQueryFilter& GetFilter() const { return *_filter; }
    // A crowd slot for an agent at `position` (on the surface); -1 when the crowd is full.
    int AddAgent(const Vector3& position, const dtCrowdAgentParams& params);
    void RemoveAgent(int index);
    // Moves the crowd's agents by deltaTime seconds; nothing when no agent stands here.
    void StepCrowd(float deltaTime);

private:
    void Bake(const NavMeshBuildSettings& settings, const NavMeshGeometry& geometry);

    std::string _name;
    NavMeshBuildSettings _settings;
    dtNavMesh* _navMesh = nullptr;
    dtNavMeshQuery* _query = nullptr;
    std::unique_ptr<dtQueryFilter> _filter;
    dtCrowd* _crowd = nullptr;
    int _polygonCount = 0;
    int _agentCount = 0;
    mutable std::array<PolyRef, MaxPathPolygons> _pathScratch{};
};

}  // namespace engine
