/*
 * Owns the baked surfaces, picks the active one and drives the registered agents across it. Agents
 * are held as plain pointers and refer back to a surface by raw pointer, so they must be detached
 * before that surface is freed. A change of surface only marks them as pending; they place
 * themselves on the new one later, through their own code. Queries go straight to the active
 * surface and find nothing when there is none.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/time/Time.h"

namespace engine {

NavMesh& NavMesh::Install(Engine& engine)
{
    NavMesh& nav = engine.GetContext().Emplace<NavMesh>(engine.GetTime());
    engine.AddPhaseHandler(FramePhase::AfterUpdate, [&nav] { nav.Step(nav._time.GetDeltaTime()); });
    return nav;
}

NavMesh::NavMesh(Time& time) : _time(time) {}

NavMesh::~NavMesh()
{
    // Agents outliving the service (only when a scene is torn down after it) must not reach back.
    for (NavMeshAgent* agent : _agents) {
        agent->_surface = nullptr;
        agent->_crowdIndex = -1;
        agent->_registryIndex = -1;
        // With this null, the agent's OnDisable and destructor return without touching the
        // service.
        agent->_navMesh = nullptr;
    }
}

NavMeshSurfaceId NavMesh::AddSurface(const NavMeshBuildSettings& settings, const NavMeshGeometry& geometry,
                                     std::string_view name)
{
    const NavMeshSurfaceId id{++_lastId};
    auto surface = std::make_unique<NavMeshSurface>(settings, geometry, std::string(name));
    log::Debug("nav: '{}' baked, {} polygons", surface->GetName(), surface->GetPolygonCount());
    _surfaces.push_back(Entry{id, std::move(surface)});
    // Activate looks the surface up by id, so the entry must already be in the list.
    Activate(id);
    return id;
}

void NavMesh::RemoveSurface(NavMeshSurfaceId id)
{
    auto it = std::find_if(_surfaces.begin(), _surfaces.end(), [id](const Entry& e) { return e.id == id; });
    if (it == _surfaces.end()) return;
    NavMeshSurface* removed = it->surface.get();
    for (NavMeshAgent* agent : _agents) {
        if (agent->_surface != removed) continue;
        agent->LeaveSurface();
        agent->_placementPending = true;
    }
    // The replacement is activated while the removed entry still exists, because Activate makes
    // agents leave the old surface's crowd. With surfaces 1, 2 and 3 and 3 removed, the reverse
    // search skips 3 and picks 2. If no other is left, next stays 0, which no surface has since
    // ids start at 1, and _active becomes null.
    if (_active == removed) {
        NavMeshSurfaceId next;
        for (auto r = _surfaces.rbegin(); r != _surfaces.rend(); ++r)
            if (r->id != id) {
                next = r->id;
                break;
            }
        Activate(next);
    }
    _surfaces.erase(it);
}

bool NavMesh::SetActiveSurface(NavMeshSurfaceId id)
{
    if (!GetSurface(id)) return false;
    Activate(id);
    return true;
}

NavMeshSurface* NavMesh::GetSurface(NavMeshSurfaceId id) const
{
    for (const Entry& e : _surfaces)
        if (e.id == id) return e.surface.get();
    return nullptr;
}

void NavMesh::Activate(NavMeshSurfaceId id)
{
    NavMeshSurface* surface = GetSurface(id);
    // Activating the current surface again leaves the agents' places in the crowd undisturbed.
    if (surface == _active) return;
    // Agents move over to the new surface at their next use or step, where they stand then.
    for (NavMeshAgent* agent : _agents) {
        // Leaving keeps the agent's path flag and requested destination, so once placed on the new
        // surface it plans towards the same target.
        agent->LeaveSurface();
        agent->_placementPending = true;
    }
    _active = surface;
    _activeId = surface ? id : NavMeshSurfaceId{};
}

std::optional<NavMeshHit> NavMesh::SamplePosition(const Vector3& point, float maxDistance) const
{
    if (!_active) return std::nullopt;
    return _active->SamplePosition(point, maxDistance);
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const
{
    if (!_active) {
        path.Clear();
        return false;
    }
    return _active->CalculatePath(from, to, QueryHalfExtents(), path);
}

void NavMesh::Register(NavMeshAgent& agent)
{
    agent._registryIndex = static_cast<int>(_agents.size());
    _agents.push_back(&agent);
}

// Removes in constant time by moving the last agent into the gap, so list order is not kept:
// removing A from A, B, C leaves C, B. The agent's own index is reset at the end because it may
// itself be the last one.
void NavMesh::Unregister(NavMeshAgent& agent)
{
    const int index = agent._registryIndex;
    if (index < 0 || index >= static_cast<int>(_agents.size()) || _agents[index] != &agent) return;
    NavMeshAgent* last = _agents.back();
    _agents[index] = last;
    last->_registryIndex = index;
    _agents.pop_back();
    agent._registryIndex = -1;
}

void NavMesh::Step(float deltaTime)
{
    if (deltaTime <= 0 || _agents.empty()) return;
    // Agents set their speed limits and placement before the crowd moves, then copy the results to
    // their transforms. The passes stay separate so that the crowd steps with the settings of all
    // agents up to date.
    for (NavMeshAgent* agent : _agents) agent->BeforeCrowdStep();
    for (Entry& e : _surfaces) e.surface->StepCrowd(deltaTime);
    for (NavMeshAgent* agent : _agents) agent->AfterCrowdStep(deltaTime);
}

}  // namespace engine
