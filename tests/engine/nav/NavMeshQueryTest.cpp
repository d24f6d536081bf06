/*
 * Queries a NavMesh directly: nearest points, paths and their status, and which surface is in use.
 * Each test bakes simple geometry into a surface and compares the answers with distances worked
 * out from the shapes, the agent's radius and the cell size. Queries are answered from the active
 * surface alone, so adding, removing or switching surfaces changes what they find. Agents appear
 * where a test must show how they react when their surface is empty or gone.
 */
#include <cmath>
#include <optional>

#include "NavFixture.h"

namespace engine::test {
namespace {

using Kind = NavMeshGeometry::Kind;

// Default settings: agent radius 0.5 and cell size 0.3, so the walkable part of the 20 m ground
// ends about 9.4 m from its centre (the radius rounded up to whole cells).
constexpr float WalkableEdge = 10.0f - 0.6f;

TEST_F(NavFixture, SamplePositionFindsOnlyPointsWithinTheRadius)
{
    nav.AddSurface(NavMeshBuildSettings{}, Ground(), "ground");
    struct Case {
        Vector3 point;
        float radius;
        bool found;
    };
    // Distances are measured to the eroded edge at 9.4, not to the ground's rim at 10. For (12, 0,
    // 0) that is 2.6 m. For (12, 0, 12) both axes are 2.6 m off, which makes about 3.68 m, just
    // outside the radius of 3.5.
    const Case cases[] = {
        {{0, 1, 0}, 2.0f, true},     // above the ground: found one metre below
        {{0, 1, 0}, 0.5f, false},    // ... but not within half a metre
        {{12, 0, 0}, 2.0f, false},   // beside the map, 2.6 m from its walkable edge
        {{12, 0, 0}, 3.5f, true},    // ... reached by a wider search
        {{12, 0, 12}, 3.5f, false},  // the corner is farther: the search is a sphere, not a box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "point (" << c.point.x << ", " << c.point.y << ", " << c.point.z
                                          << ") radius " << c.radius);
        const std::optional<NavMeshHit> hit = nav.SamplePosition(c.point, c.radius);
        ASSERT_EQ(hit.has_value(), c.found);
        if (!hit) continue;
        EXPECT_LE(hit->distance, c.radius);
        // The reported distance must belong to the reported position, not to some other candidate
        // of the search.
        EXPECT_NEAR(hit->distance, glm::distance(hit->position, c.point), 1e-4f);
        EXPECT_NEAR(hit->position.y, 0.0f, 0.02f) << "on the ground, not a voxel above it";
        EXPECT_LE(std::abs(hit->position.x), WalkableEdge + 0.05f) << "inside the eroded surface";
    }
    const std::optional<NavMeshHit> edge = nav.SamplePosition({12, 0, 0}, 3.5f);
    ASSERT_TRUE(edge);
    EXPECT_NEAR(edge->position.x, WalkableEdge, 0.31f) << "the nearest point is on the edge";
    EXPECT_NEAR(edge->position.z, 0.0f, 0.05f);
}

TEST_F(NavFixture, PathStatusTellsCompletePartialAndInvalid)
{
    // The main ground spans x in [-10, 10]; a 6 m island lies across a 4 m gap at x in [14, 20].
    NavMeshGeometry geometry = Ground();
    geometry.AddGroundRect({17, 0, 0}, 6, 6);
    nav.AddSurface(NavMeshBuildSettings{}, geometry, "island map");

    NavMeshPath path;
    ASSERT_TRUE(nav.CalculatePath({-5, 0, 0}, {5, 0, 3}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_NEAR(glm::distance(path.corners.front(), Vector3(-5, 0, 0)), 0.0f, 0.2f);
    EXPECT_NEAR(glm::distance(path.corners.back(), Vector3(5, 0, 3)), 0.0f, 0.2f);

    // Start and goal are both on the surface but on separate pieces of it, so the result is true
    // with the status Partial.
    ASSERT_TRUE(nav.CalculatePath({-5, 0, 0}, {17, 0, 0}, path)) << "a partial path is still a path";
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    const Vector3 last = path.corners.back();
    EXPECT_NEAR(last.x, WalkableEdge, 0.31f) << "ends at the edge facing the island";
    EXPECT_NEAR(last.z, 0.0f, 0.3f);

    struct Invalid {
        const char* what;
        Vector3 from, to;
    };
    const Invalid invalid[] = {
        {"to nowhere", {-5, 0, 0}, {0, 0, 60}},
        {"from nowhere", {0, 0, 60}, {-5, 0, 0}},
        {"to far below the map", {0, 0, 0}, {0, -10, 0}},
    };
    for (const Invalid& c : invalid) {
        SCOPED_TRACE(c.what);
        // The same path object is used again for each case, so a failed call has to clear it as
        // well as set its status.
        path.corners.push_back({1, 2, 3});  // stale corners must go
        EXPECT_FALSE(nav.CalculatePath(c.from, c.to, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
        EXPECT_TRUE(path.corners.empty());
    }
}

TEST_F(NavFixture, ObstacleBoxesCutHolesAndLowOnesAreSteppedOver)
{
    NavMeshGeometry geometry = Ground();
    // Centred at 1.5 and 3 m high, so it spans heights 0 to 3 and touches the ground.
    geometry.AddBox({0, 1.5f, 0}, {4, 3, 4});           // a house standing on the ground
    geometry.AddBox({-6, 0.1f, 6}, {3, 0.2f, 3});       // a kerb lower than the 0.4 m climb
    const NavMeshSurfaceId id = nav.AddSurface(NavMeshBuildSettings{}, geometry, "obstacles");
    // The pointer is used without a check, so the id must belong to a surface that has not been
    // removed.
    ASSERT_FALSE(nav.GetSurface(id)->IsEmpty());

    // The nearest walkable point is about 2.5 m from the centre, half the house plus the radius,
    // so a search of 1.5 m finds nothing.
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 1.5f)) << "no ground under the house";
    EXPECT_FALSE(nav.SamplePosition({0, 3, 0}, 1.0f)) << "no walkable roof";
    const std::optional<NavMeshHit> beside = nav.SamplePosition({0, 0, 0}, 5.0f);
    ASSERT_TRUE(beside);
    // That is 2.45: the wall at 2 plus the radius of 0.5, less a small tolerance.
    EXPECT_GE(beside->distance, 2.0f + 0.5f - 0.05f) << "kept an agent radius away from the walls";
    const std::optional<NavMeshHit> kerb = nav.SamplePosition({-6, 0.2f, 6}, 0.3f);
    ASSERT_TRUE(kerb) << "the kerb's top is walkable";
    EXPECT_NEAR(kerb->position.y, 0.1f, 0.15f) << "within a cell height of the kerb's top (the surface's precision)";

    NavMeshPath path;
    ASSERT_TRUE(nav.CalculatePath({-6, 0, 0}, {6, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_GT(path.corners.size(), 2u) << "the path turns around the house";
    // The straight line is 12 m; passing the corners at about 2.5 m from the axes makes it roughly
    // 13.6 m.
    EXPECT_GT(path.GetLength(), 12.5f);
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        // Every segment's midpoint stays out of the house.
        const Vector3 mid = (path.corners[i - 1] + path.corners[i]) * 0.5f;
        EXPECT_FALSE(std::abs(mid.x) < 2.0f && std::abs(mid.z) < 2.0f) << "segment " << i << " crosses the house";
    }
}

TEST_F(NavFixture, SurfacesThatBakeToNothingReportAndFindNothing)
{
    struct Case {
        const char* what;
        NavMeshGeometry geometry;
    };
    // The first case keeps its empty geometry; the other three are filled below.
    Case cases[4] = {{"no geometry", {}}, {"a wall only", {}}, {"obstacles only", {}}, {"too narrow", {}}};
    // A vertical quad given as ground: far too steep to walk.
    const Vector3 wall[] = {{-5, 0, 0}, {5, 0, 0}, {5, 4, 0}, {-5, 4, 0}};
    const int faces[] = {0, 1, 2, 0, 2, 3};
    // Two triangles that share the edge from corner 0 to corner 2. Being marked as walkable does
    // not help them: the slope rules them out.
    cases[1].geometry.AddMesh(wall, faces, Kind::Walkable);
    cases[2].geometry.AddBox({0, 1, 0}, {4, 2, 4});
    // The radius takes 0.5 m off both sides, which is more than a strip of 0.6 m has.
    cases[3].geometry.AddGroundRect({0, 0, 0}, 0.6f, 20.0f);  // narrower than the agent

    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = Warnings();
        const NavMeshSurfaceId id = nav.AddSurface(NavMeshBuildSettings{}, c.geometry, c.what);
        EXPECT_EQ(Warnings(), before + 1) << "one line says why";
        // An empty surface still gets a valid id and becomes active, so it has to be removed like
        // the others.
        ASSERT_TRUE(id);
        EXPECT_TRUE(nav.GetSurface(id)->IsEmpty());
        EXPECT_EQ(nav.GetActiveSurfaceId(), id);
        // Even a radius of 50 m finds nothing, so the result does not hang on the search range.
        EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 50.0f));
        NavMeshPath path;
        EXPECT_FALSE(nav.CalculatePath({0, 0, 0}, {0, 0, 5}, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);

        NavMeshAgent* agent = Spawn({0, 0, 0});
        Step(5);
        EXPECT_FALSE(agent->IsOnNavMesh());
        EXPECT_FALSE(agent->SetDestination({0, 0, 5}));
        Step(5);
        EXPECT_EQ(PositionOf(agent), Vector3(0, 0, 0));
        // One warning came from AddSurface, the other from the agent; the second block of steps
        // and the refused destination add none.
        EXPECT_EQ(Warnings(), before + 2) << "the agent says once that it stands still";
        engine.GetScene().DestroyImmediate(agent->GetGameObject());
        // Each case must leave no surface and no agent behind, or the next one would start with
        // them.
        nav.RemoveSurface(id);
    }
}

TEST_F(NavFixture, TheLatestSurfaceIsActiveUntilRemoved)
{
    const NavMeshSurfaceId home = nav.AddSurface(NavMeshBuildSettings{}, Ground(), "home");
    NavMeshAgent* agent = Spawn({0, 0, 0});
    // Holds straight after Spawn, with no step in between.
    ASSERT_TRUE(agent->IsOnNavMesh());

    const NavMeshSurfaceId safari = nav.AddSurface(NavMeshBuildSettings{}, Ground(20, {100, 0, 0}), "safari");
    EXPECT_EQ(nav.GetActiveSurfaceId(), safari);
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 1.0f)) << "the home surface is not in use";
    EXPECT_TRUE(nav.SamplePosition({100, 0, 0}, 1.0f));
    // The agent has not moved. Its place was on the home surface, which is still stored but no
    // longer active, and the change shows without a step.
    EXPECT_FALSE(agent->IsOnNavMesh()) << "the agent stands on no surface of the safari";

    EXPECT_TRUE(nav.SetActiveSurface(home));
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({5, 0, 0}));
    Step(3);

    // Removed while the agent is walking on it, to cover a surface that vanishes under a path in
    // use.
    nav.RemoveSurface(home);
    EXPECT_EQ(nav.GetActiveSurfaceId(), safari) << "the most recent remaining surface takes over";
    EXPECT_FALSE(agent->IsOnNavMesh());
    const Vector3 left = PositionOf(agent);
    Step(3);
    EXPECT_EQ(PositionOf(agent), left) << "an agent off every surface stands still";

    // Warp puts the agent on the surface that is active now, 100 m away, without walking there.
    agent->Warp({100, 0, 0});
    EXPECT_TRUE(agent->IsOnNavMesh());
    nav.RemoveSurface(safari);
    nav.RemoveSurface(safari);  // unknown by now: ignored
    EXPECT_FALSE(nav.GetActiveSurfaceId());
    EXPECT_FALSE(nav.SamplePosition({100, 0, 0}, 5.0f));
    EXPECT_FALSE(agent->IsOnNavMesh());
    // The id of a removed surface is refused instead of being made active again.
    EXPECT_FALSE(nav.SetActiveSurface(home));
    // Runs frames with an agent in the scene but no surface at all, which must also work.
    Step(2);
}

}  // namespace
}  // namespace engine::test
