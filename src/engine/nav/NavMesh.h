#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class Engine;
class Time;
class NavMeshAgent;
class NavMeshGeometry;
class NavMeshSurface;

// Names one baked surface of the NavMesh service. The default value names none.
struct NavMeshSurfaceId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const NavMeshSurfaceId&) const = default;
};

// The navigation service: the walkable surfaces of the loaded maps and the agents walking them.
// Each map bakes its own surface when it is created (AddSurface) and removes it when destroyed;
// the active surface (the one added or activated last) is the one that queries and agents use.
// Every frame, after the components' Update, the agents on the active surface move by the game
// time of the frame: a time scale of 0 freezes them.
class NavMesh final : public Subsystem {
public:
    // Emplaces the service into the engine's context and steps the agents in FramePhase::AfterUpdate.
    static NavMesh& Install(Engine& engine);

    explicit NavMesh(Time& time);
    ~NavMesh() override;

    // How far from the surface a point may lie and still count as on it: where an agent is placed,
    // the ends of a path, an agent's destination (metres, half sizes of a box around the point).
    static Vector3 QueryHalfExtents() { return {1.0f, 2.0f, 1.0f}; }

    // Bakes `geometry` at once and makes the new surface the active one. A surface that bakes to
    // nothing is still added (and says so in the log): it finds nothing and every path on it is
    // invalid. `name` is for log lines.
    NavMeshSurfaceId AddSurface(const NavMeshBuildSettings& settings, const NavMeshGeometry& geometry,
                                std::string_view name = {});
    // Agents on the removed surface leave it. If it was active, the most recently added remaining
    // surface becomes active. Unknown ids are ignored.
    void RemoveSurface(NavMeshSurfaceId id);
    bool SetActiveSurface(NavMeshSurfaceId id);
    NavMeshSurfaceId GetActiveSurfaceId() const { return _activeId; }
    NavMeshSurface* GetActiveSurface() const { return _active; }
    NavMeshSurface* GetSurface(NavMeshSurfaceId id) const;

    // The nearest point of the active surface within maxDistance of `point`, if any.
    std::optional<NavMeshHit> SamplePosition(const Vector3& point, float maxDistance) const;
    // A path on the active surface between two points, each within QueryHalfExtents of it. Returns
    // true for a complete or partial path; false, with status Invalid, when there is none.
    bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const;

    std::size_t GetAgentCount() const { return _agents.size(); }

private:
    friend class NavMeshAgent;

    struct Entry {
        NavMeshSurfaceId id;
        std::unique_ptr<NavMeshSurface> surface;
    };

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void Activate(NavMeshSurfaceId id);
    void Step(float deltaTime);

    Time& _time;
    std::vector<Entry> _surfaces;  // in order of addition
    NavMeshSurface* _active = nullptr;
    NavMeshSurfaceId _activeId;
    std::uint32_t _lastId = 0;
    std::vector<NavMeshAgent*> _agents;  // enabled agents; each removes itself in OnDisable
};

}  // namespace engine
