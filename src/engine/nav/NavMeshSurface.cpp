/*
 * Bakes collected triangles into a Detour navigation mesh with Recast, then answers nearest-point
 * and path queries on it and steps a crowd of agents over it. The constructor runs the whole bake;
 * when a stage fails it stops there, and without a query object the lookups find nothing instead
 * of failing. A path is made in two stages: PlanCorridor finds the chain of polygons, BuildCorners
 * pulls it into turning points. The crowd is created when first needed and works on the same mesh,
 * so the mesh must outlive both crowd and query.
 */
#include "engine/nav/NavMeshSurface.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine {

static_assert(sizeof(NavMeshSurface::PolyRef) == sizeof(dtPolyRef), "Detour built with 64-bit polygon refs");
static_assert(sizeof(Vector3) == 3 * sizeof(float), "vertices are handed to Recast as packed floats");

namespace {

// Size of the query's node pool. A search that uses it up ends with a partial path toward the
// goal.
constexpr int MaxSearchNodes = 2048;
constexpr int MaxVerticesPerPolygon = 6;
constexpr unsigned short WalkableFlag = 1;  // Detour's default filter drops polygons whose flags are 0

// Recast reports its failures through a context; hand them to the engine log.
class BuildContext final : public rcContext {
public:
    explicit BuildContext(const std::string& surface) : rcContext(true), _surface(surface) {}

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override
    {
        // Only errors are passed on; Recast's progress and warning messages are dropped. The view
        // is built from the given length.
        if (category == RC_LOG_ERROR) log::Warn("nav: baking '{}': {}", _surface, std::string_view(message, length));
    }

private:
    // A reference, not a copy: the context lives only inside Bake, while the name is a member of
    // the surface.
    const std::string& _surface;
};

// Recast objects must go back through their matching free functions. These deleters let the bake
// return early at any stage without leaking the grids and meshes built so far.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactHeightfieldDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourSetDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct PolyMeshDetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Keeps the nearest polygon point to a centre among the polygons a box query touches.
class NearestPolygon final : public dtPolyQuery {
public:
    // Keeps the pointers as given, so the centre and extents must stay alive until the box query
    // has finished.
    NearestPolygon(const dtNavMeshQuery& query, const float* center, const float* halfExtents)
        : _query(query), _center(center), _halfExtents(halfExtents)
    {
    }

    // Detour may hand over the polygons in several batches, so the best result is kept in members
    // across calls. On equal distances the polygon seen first stays.
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override
    {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(_query.closestPointOnPoly(refs[i], _center, closest, nullptr))) continue;
            // Detour clamps the query box into the tile's bounds, so it may hand out polygons
            // outside the box.
            if (std::abs(closest[0] - _center[0]) > _halfExtents[0] ||
                std::abs(closest[1] - _center[1]) > _halfExtents[1] ||
                std::abs(closest[2] - _center[2]) > _halfExtents[2])
                continue;
            const float d = dtVdistSqr(_center, closest);
            if (d < bestDistanceSqr) {
                bestDistanceSqr = d;
                best = refs[i];
                dtVcopy(bestPoint, closest);
            }
        }
    }

    // Polygon reference 0 is never valid in Detour, so it stands for "nothing found".
    dtPolyRef best = 0;
    float bestPoint[3] = {0, 0, 0};
    float bestDistanceSqr = std::numeric_limits<float>::max();

private:
    const dtNavMeshQuery& _query;
    const float* _center;
    const float* _halfExtents;
};

Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }

// Recast rasterises surfaces, not volumes: a closed box leaves free space inside it and under its
// roof. Rasterise one obstacle alone on the same grid, then add each column it touches as one solid
// span from its lowest to its highest voxel.
bool RasterizeSolid(rcContext& context, const float* verts, int vertexCount, const int* indices, int indexCount,
                    rcHeightfield& solid, int flagMergeThr)
{
    // Only x and z are measured: the part's grid takes the full height of the target grid, so the
    // y entries are never used.
    float lo[3] = {std::numeric_limits<float>::max(), 0, std::numeric_limits<float>::max()};
    float hi[3] = {std::numeric_limits<float>::lowest(), 0, std::numeric_limits<float>::lowest()};
    for (int i = 0; i < indexCount; ++i) {
        const float* v = &verts[indices[i] * 3];
        lo[0] = std::min(lo[0], v[0]), lo[2] = std::min(lo[2], v[2]);
        hi[0] = std::max(hi[0], v[0]), hi[2] = std::max(hi[2], v[2]);
    }
    const float cs = solid.cs;
    // The footprint in whole cells, widened by one cell on each side against rounding and clamped
    // to the grid. With 0.3 m cells and the grid starting at x = 0, an obstacle from x = 1.0 to
    // 2.0 gives x0 = 3 - 1 = 2 and x1 = 7 + 1 = 8, so columns 2 to 7.
    const int x0 = std::max(0, static_cast<int>(std::floor((lo[0] - solid.bmin[0]) / cs)) - 1);
    const int z0 = std::max(0, static_cast<int>(std::floor((lo[2] - solid.bmin[2]) / cs)) - 1);
    const int x1 = std::min(solid.width, static_cast<int>(std::ceil((hi[0] - solid.bmin[0]) / cs)) + 1);
    const int z1 = std::min(solid.height, static_cast<int>(std::ceil((hi[2] - solid.bmin[2]) / cs)) + 1);
    // No overlap with the grid leaves nothing to add, which is not an error.
    if (x0 >= x1 || z0 >= z1) return true;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> part(rcAllocHeightfield());
    // The small grid starts on a column border of the target and shares its vertical origin and
    // cell sizes. Column (x, z) here is therefore (x0 + x, z0 + z) there, and span heights carry
    // over unchanged.
    const float bmin[3] = {solid.bmin[0] + x0 * cs, solid.bmin[1], solid.bmin[2] + z0 * cs};
    const float bmax[3] = {solid.bmin[0] + x1 * cs, solid.bmax[1], solid.bmin[2] + z1 * cs};
    if (!part || !rcCreateHeightfield(&context, *part, x1 - x0, z1 - z0, bmin, bmax, cs, solid.ch)) return false;
    const int triangleCount = indexCount / 3;
    const std::vector<unsigned char> areas(triangleCount, RC_NULL_AREA);
    if (!rcRasterizeTriangles(&context, verts, vertexCount, indices, areas.data(), triangleCount, *part, 0))
        return false;
    for (int z = 0; z < part->height; ++z)
        for (int x = 0; x < part->width; ++x) {
            const rcSpan* span = part->spans[x + z * part->width];
            if (!span) continue;
            // Spans of a column are linked from low to high, so the first gives the bottom and the
            // last the top. A hollow box with spans 1-2 and 9-10 is added as the single span 1-10.
            const unsigned short bottom = static_cast<unsigned short>(span->smin);
            while (span->next) span = span->next;
            if (!rcAddSpan(&context, solid, x0 + x, z0 + z, bottom, static_cast<unsigned short>(span->smax),
                           RC_NULL_AREA, flagMergeThr))
                return false;
        }
    return true;
}

}  // namespace

NavMeshSurface::NavMeshSurface(const NavMeshBuildSettings& settings, const NavMeshGeometry& geometry,
                               std::string name)
    : _name(std::move(name)), _settings(settings), _filter(std::make_unique<dtQueryFilter>())
{
    // Has to come before Bake, whose log lines carry the name.
    if (_name.empty()) _name = "surface";
    Bake(settings, geometry);
}

// The crowd and the query both point into the mesh, so the mesh goes last. Detour's free functions
// accept null, which covers a failed bake and a surface that never had a crowd.
NavMeshSurface::~NavMeshSurface()
{
    dtFreeCrowd(_crowd);
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_navMesh);
}

// Runs the Recast stages in order: voxel grid, walkability filters, compact grid, regions,
// contours, polygons, height detail, and finally Detour's own data. Each stage reads the result of
// an earlier one. The members are set only near the end, so a return before that leaves the
// surface empty.
void NavMeshSurface::Bake(const NavMeshBuildSettings& s, const NavMeshGeometry& geometry)
{
    const std::vector<Vector3>& vertices = geometry.GetVertices();
    const std::vector<int>& walkable = geometry.GetWalkableTriangles();
    const std::vector<int>& obstacles = geometry.GetObstacleTriangles();  // solid parts, rasterised apart
    if (walkable.empty()) {
        log::Warn("nav: '{}' has no walkable geometry: the surface is empty", _name);
        return;
    }
    // The cell sizes are divisors below, so zero or negative values must not get further.
    if (s.cellSize <= 0 || s.cellHeight <= 0 || s.agentHeight <= 0) {
        log::Warn("nav: '{}' has a cell size, cell height or agent height <= 0: the surface is empty", _name);
        return;
    }

    BuildContext context(_name);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Metres become whole cells, rounded against the walker: height and radius up, climb down.
    // With the default settings a height of 2.0 / 0.2 gives 10 cells, a climb of 0.4 / 0.2 gives
    // 2, and a radius of 0.5 / 0.3 = 1.67 gives 2, which keeps walls 0.6 m away.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(std::max(0.0f, s.agentRadius) / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // An area in square metres becomes a count of cells: 2.0 / (0.3 * 0.3) = 22.2, so regions
    // under 22 cells are dropped.
    cfg.minRegionArea = static_cast<int>(std::max(0.0f, s.minRegionArea) / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = 400;  // cells: small regions are merged into their neighbours
    cfg.maxVertsPerPoly = MaxVerticesPerPolygon;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;

    // There is a first vertex here: AddMesh stores a triangle only when its indices lie within the
    // mesh's vertices, and the walkable list is not empty.
    const float* verts = glm::value_ptr(vertices.front());
    const int vertexCount = static_cast<int>(vertices.size());
    rcCalcBounds(verts, vertexCount, cfg.bmin, cfg.bmax);
    // A margin of one cell: flat or thin geometry still gets a grid of at least one cell. The lowest
    // point lies half a cell above the grid's floor, so that a ground voxel's top is half a cell
    // above the ground whatever the rounding; the surface is lowered by as much at the end.
    cfg.bmin[0] -= cfg.cs, cfg.bmin[2] -= cfg.cs;
    cfg.bmax[0] += cfg.cs, cfg.bmax[2] += cfg.cs;
    const float heightBias = cfg.ch * 0.5f;
    cfg.bmin[1] -= heightBias;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return;

    // Ground first, obstacles after: where spans of both merge, the later one's area wins unless
    // the tops are within a step of each other, so an obstacle taller than a step is not walkable
    // and a lower one is stepped onto.
    const int walkableCount = static_cast<int>(walkable.size() / 3);
    // All triangles start as not walkable; the marking call only raises those within the slope
    // limit and leaves the others as they are.
    std::vector<unsigned char> areas(walkableCount, RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, verts, vertexCount, walkable.data(), walkableCount,
                            areas.data());
    if (!rcRasterizeTriangles(&context, verts, vertexCount, walkable.data(), areas.data(), walkableCount, *solid,
                              cfg.walkableClimb))
        return;
    for (const NavMeshGeometry::Part& part : geometry.GetObstacleParts())
        if (!RasterizeSolid(context, verts, vertexCount, obstacles.data() + part.firstIndex, part.indexCount, *solid,
                            cfg.walkableClimb))
            return;

    // The order matters. The first filter can only make spans walkable, namely those a step above
    // walkable ground; the next two only take walkability away, at ledges and under low ceilings.
    // Run last, the first one could bring back spans the others had ruled out.
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactHeightfieldDeleter> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
        return;
    // Nothing below reads the voxel grid again, so its memory is released before the remaining
    // stages allocate theirs.
    solid.reset();
    // Shrinks the walkable area by the agent's radius. It must precede the regions, so that the
    // polygons cover only places where the agent's centre may stand.
    if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *compact)) return;
    // The region builder grows its regions from this distance field and needs it in place.
    if (!rcBuildDistanceField(&context, *compact)) return;
    if (!rcBuildRegions(&context, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return;

    std::unique_ptr<rcContourSet, ContourSetDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return;
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *mesh)) return;
    if (mesh->npolys == 0) {
        log::Warn("nav: '{}' bakes to nothing (no walkable area wide enough for the agent): the surface is empty",
                  _name);
        return;
    }
    // Adds sampled heights to the flat polygons, so that points on the surface follow uneven
    // ground more closely.
    std::unique_ptr<rcPolyMeshDetail, PolyMeshDetailDeleter> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&context, *mesh, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return;

    // Recast leaves the flags for the caller to fill. Left at 0, the polygons would be filtered
    // out of the queries.
    for (int i = 0; i < mesh->npolys; ++i) mesh->flags[i] = WalkableFlag;

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in metres, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    // Polygon vertices are stored in cells relative to bmin, so lowering the bounds lowers them
    // too; detail vertices are in world units and are moved one by one below. With 0.2 m cells and
    // ground at y = 0, the grid starts at -0.1, the ground voxel's top lies at 0.1, and the shift
    // of 0.1 brings the polygon vertices back to 0.
    params.bmin[1] -= heightBias;
    params.bmax[1] -= heightBias;
    for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= heightBias;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The bounding volume tree lets box queries skip most of the polygons instead of testing each
    // one.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        log::Warn("nav: '{}': the baked polygons could not be turned into a surface (too many vertices?)", _name);
        return;
    }
    _navMesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh takes over the data block and frees it along with itself.
    if (!_navMesh || dtStatusFailed(_navMesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);  // the mesh owns the data only once its tile was added
        dtFreeNavMesh(_navMesh);
        _navMesh = nullptr;
        log::Warn("nav: '{}': the surface could not be created", _name);
        return;
    }
    _query = dtAllocNavMeshQuery();
    if (!_query || dtStatusFailed(_query->init(_navMesh, MaxSearchNodes))) {
        dtFreeNavMeshQuery(_query);
        _query = nullptr;
        log::Warn("nav: '{}': the surface query could not be created", _name);
        return;
    }
    // Set last, so the count is stored only when every stage has succeeded.
    _polygonCount = mesh->npolys;
}

std::optional<NavMeshSurface::Location> NavMeshSurface::FindNearest(const Vector3& point,
                                                                    const Vector3& halfExtents) const
{
    // No query object means that the bake gave no usable surface.
    if (!_query) return std::nullopt;
    NearestPolygon nearest(*_query, glm::value_ptr(point), glm::value_ptr(halfExtents));
    _query->queryPolygons(glm::value_ptr(point), glm::value_ptr(halfExtents), _filter.get(), &nearest);
    if (!nearest.best) return std::nullopt;
    return Location{nearest.best, ToVector(nearest.bestPoint)};
}

std::optional<NavMeshHit> NavMeshSurface::SamplePosition(const Vector3& point, float maxDistance) const
{
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0)) return std::nullopt;
    // The box query finds candidates out to its corners; only those inside the sphere count.
    const std::optional<Location> found = FindNearest(point, Vector3(maxDistance));
    if (!found) return std::nullopt;
    // With maxDistance 2, a point 1.5 m off in both x and z passes the box test but lies 2.12 m
    // away and is refused. As FindNearest returns the closest candidate, no other one can be
    // inside the sphere either.
    const float distance = glm::distance(point, found->position);
    if (distance > maxDistance) return std::nullopt;
    return NavMeshHit{found->position, distance};
}

bool NavMeshSurface::CalculatePath(const Vector3& from, const Vector3& to, const Vector3& endHalfExtents,
                                   NavMeshPath& path) const
{
    // Cleared first, so each failure below leaves the caller an Invalid path without corners, not
    // the result of an earlier query.
    path.Clear();
    const std::optional<Location> start = FindNearest(from, endHalfExtents);
    if (!start) return false;
    const std::optional<Location> goal = FindNearest(to, endHalfExtents);
    if (!goal) return false;
    Corridor corridor;
    if (!PlanCorridor(*start, *goal, corridor)) return false;
    // Starts from the point on the surface, not from the position asked about, so the first corner
    // may differ from `from`.
    BuildCorners(start->position, corridor, path);
    return path.status != NavMeshPathStatus::Invalid;
}

// The corridor does not own its polygons: it points into _pathScratch, which the next call
// overwrites. Use or copy it before planning again, and do not plan on one surface from two
// threads at once, although the method is const.
bool NavMeshSurface::PlanCorridor(const Location& start, const Location& goal, Corridor& corridor) const
{
    corridor = Corridor{};
    if (!_query || !start.polygon || !goal.polygon) return false;
    int count = 0;
    const dtStatus status =
        _query->findPath(start.polygon, goal.polygon, glm::value_ptr(start.position), glm::value_ptr(goal.position),
                         _filter.get(), _pathScratch.data(), &count, MaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return false;
    corridor.polygons = _pathScratch.data();
    corridor.count = count;
    corridor.end = goal.position;
    // Detour reports an unreachable goal as success with the partial flag: the path then runs to
    // the polygon nearest the goal, and the end must be clamped into that polygon.
    corridor.partial = (status & DT_PARTIAL_RESULT) != 0 || _pathScratch[count - 1] != goal.polygon;
    // The comparison with the goal polygon also catches a path cut short because it filled the
    // MaxPathPolygons buffer; it is treated as partial like an unreachable goal. If clamping
    // fails, the corridor is already filled in, so callers must go by the return value.
    if (corridor.partial) {
        float clamped[3];
        if (dtStatusFailed(_query->closestPointOnPoly(_pathScratch[count - 1], glm::value_ptr(goal.position), clamped,
                                                      nullptr)))
            return false;
        corridor.end = ToVector(clamped);
    }
    return true;
}

// Pulls a string taut through the corridor, so corners appear only where the path has to turn. On
// failure the path stays Invalid, which CalculatePath reports as false.
void NavMeshSurface::BuildCorners(const Vector3& start, const Corridor& corridor, NavMeshPath& path) const
{
    path.Clear();
    if (!_query || corridor.count == 0) return;
    // Three floats per corner. The per-corner flags and polygon references are not needed, hence
    // the null arguments below.
    std::array<float, MaxPathPolygons * 3> points;
    int count = 0;
    const dtStatus status =
        _query->findStraightPath(glm::value_ptr(start), glm::value_ptr(corridor.end), corridor.polygons,
                                 corridor.count, points.data(), nullptr, nullptr, &count, MaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return;
    path.corners.reserve(count);
    for (int i = 0; i < count; ++i) path.corners.push_back(ToVector(&points[i * 3]));
    path.status = corridor.partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
}

dtCrowd* NavMeshSurface::GetCrowd()
{
    // Covers two cases: a crowd that already exists is returned, and a surface without a mesh
    // returns null.
    if (_crowd || !_navMesh) return _crowd;
    _crowd = dtAllocCrowd();
    // The radius sizes the crowd's neighbour grid and its own placement box.
    const float maxAgentRadius = std::max(1.0f, _settings.agentRadius * 2.0f);
    // For a baked radius of 0.5 the limit is 1.0, for 0.8 it is 1.6. After a failure the pointer
    // is reset to null, so a later call tries again.
    if (!_crowd || !_crowd->init(MaxAgents, maxAgentRadius, _navMesh)) {
        dtFreeCrowd(_crowd);
        _crowd = nullptr;
        log::Warn("nav: '{}': the crowd could not be created", _name);
        return nullptr;
    }
    // Avoidance of medium quality: good enough for monsters, cheap enough for a few dozen.
    dtObstacleAvoidanceParams avoidance = *_crowd->getObstacleAvoidanceParams(0);
    // Starts from the crowd's own values for profile 0 and changes only the fields set here.
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    avoidance.horizTime = 1.5f;  // seconds of look-ahead: longer makes agents shy of edges far ahead
    // Applies to the agents whose parameters select avoidance profile 0.
    _crowd->setObstacleAvoidanceParams(0, &avoidance);
    return _crowd;
}

// Returns the agent's slot in the crowd, or -1 when there is no crowd or all MaxAgents slots are
// taken. A slot can be given out again after its agent is removed, so an index must not be kept
// past RemoveAgent.
int NavMeshSurface::AddAgent(const Vector3& position, const dtCrowdAgentParams& params)
{
    dtCrowd* crowd = GetCrowd();
    if (!crowd) return -1;
    const int index = crowd->addAgent(glm::value_ptr(position), &params);
    if (index >= 0) ++_agentCount;
    return index;
}

// Call it once for each successful AddAgent: the count drops for each non-negative index, without
// a check that the slot is in use. Index -1 from a failed add is ignored.
void NavMeshSurface::RemoveAgent(int index)
{
    if (!_crowd || index < 0) return;
    _crowd->removeAgent(index);
    --_agentCount;
}

void NavMeshSurface::StepCrowd(float deltaTime)
{
    // The count spares the update when the crowd has no agents left; the crowd itself is kept for
    // the next one.
    if (_crowd && _agentCount > 0) _crowd->update(deltaTime, nullptr);
}

}  // namespace engine
