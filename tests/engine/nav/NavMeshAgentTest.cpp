/*
 * Runs agents over a baked ground with a house in the middle and checks how they walk, brake,
 * avoid each other and react to bad destinations. The tests set a destination, step the engine and
 * judge the agent by its transform, velocity and path state. Many loops end only when the agent is
 * both near its goal and almost still, since either alone also holds at other moments of the walk.
 * Warning counts are compared before and after, to show that a lasting problem is logged once.
 */
#include <algorithm>
#include <cmath>

#include "NavFixture.h"

namespace engine::test {
namespace {

// A 20 m ground with a 4 m house in the middle, between the agents' start and their goals.
class AgentFixture : public NavFixture {
protected:
    AgentFixture()
    {
        NavMeshGeometry geometry = Ground();
        // Centred at height 1 and 2 m high, the box stands on the ground with its walls at x and z
        // of -2 and 2. The straight line between (-8, 0, 0) and (8, 0, 0) runs through it.
        geometry.AddBox({0, 1, 0}, {4, 2, 4});
        nav.AddSurface(NavMeshBuildSettings{}, geometry, "house map");
    }
    static float Speed(const NavMeshAgent* agent) { return glm::length(agent->GetVelocity()); }
};

TEST_F(AgentFixture, AgentWalksAroundTheHouseAndStopsAtItsStoppingDistance)
{
    // A template's agent settings survive Instantiate; the copy walks on its own.
    GameObject monster("Monster");
    NavMeshAgent* settings = monster.AddComponent<NavMeshAgent>();
    settings->SetSpeed(3.5f);
    settings->SetAcceleration(8.0f);
    settings->SetAngularSpeed(360.0f);

    for (const float stoppingDistance : {0.0f, 1.5f}) {
        SCOPED_TRACE(::testing::Message() << "stopping distance " << stoppingDistance);
        // Set on the template before each Instantiate, so the check on the copy shows that the
        // value was carried over.
        settings->SetStoppingDistance(stoppingDistance);
        const Vector3 goal(8, 0, 0);
        GameObject* copy = engine.GetScene().Instantiate(monster, {-8, 0, 0}, Quaternion(1, 0, 0, 0));
        NavMeshAgent* agent = copy->GetComponent<NavMeshAgent>();
        ASSERT_NE(agent, settings);
        EXPECT_EQ(agent->GetStoppingDistance(), stoppingDistance);
        ASSERT_TRUE(agent->SetDestination(goal));
        EXPECT_TRUE(agent->HasPath());
        EXPECT_EQ(agent->GetPathStatus(), NavMeshPathStatus::Complete);
        // The straight line from x = -8 to x = 8 is 16 m, so a path around the house must be
        // longer.
        EXPECT_GT(agent->GetRemainingDistance(), 16.0f) << "around the house, not through it";

        // Half a second of walking, so that the freeze below catches the agent on its way.
        Step(15);
        // Game time frozen: the agent holds still, then walks on.
        engine.GetTime().SetTimeScale(0);
        const Vector3 frozen = PositionOf(agent);
        Step(10);
        EXPECT_EQ(PositionOf(agent), frozen);
        engine.GetTime().SetTimeScale(1);

        float closestToHouse = 100;
        const float took = StepUntil(
            [&] {
                const Vector3 p = PositionOf(agent);
                // The larger of |x| and |z| tells how far the agent is from a square house around
                // the origin: the walls are at 2, and both (2.5, 0, 1) and (1, 0, 2.5) give 2.5.
                closestToHouse = std::min(closestToHouse, std::max(std::abs(p.x), std::abs(p.z)));
                // The speed must be checked too: while braking, the agent is already within the
                // distance but still moving.
                return agent->GetRemainingDistance() <= stoppingDistance + 0.1f && Speed(agent) < 0.05f;
            },
            10.0f);
        ASSERT_GT(took, 0) << "arrives within 10 s (the way is about 17 m at 3.5 m/s)";
        // The agent's radius is 0.5; the bound of 2.4 leaves 0.1 m of slack for the walk along the
        // walls.
        EXPECT_GE(closestToHouse, 2.0f + 0.4f) << "kept its radius off the walls";
        // One more second, so that sliding on past the stopping point would show in the distances
        // below.
        Step(30);
        const float distance = glm::distance(PositionOf(agent), goal);
        EXPECT_LE(distance, stoppingDistance + 0.15f);
        // With a stopping distance of 1.5 the agent must stand between 1.35 and 1.65 m from the
        // goal. With 0 this lower bound is negative and holds anyway.
        EXPECT_GE(distance, stoppingDistance - 0.15f) << "braked instead of running past the stopping point";
        EXPECT_LT(Speed(agent), 0.01f);
        EXPECT_TRUE(agent->HasPath()) << "an agent that arrived keeps its destination";
        EXPECT_NEAR(glm::distance(agent->GetDestination(), goal), 0.0f, 0.05f);
        const Vector3 forward = copy->GetTransform().Forward();
        // The last leg runs from a corner of the house to the goal, slightly sideways, so the test
        // asks for a heading within about 45 degrees of +x.
        EXPECT_GT(forward.x, 0.7f) << "faces the way it walked";
        EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
        // The copy must go before the next pass, or it would stand near the goal and get in the
        // way of the second agent.
        engine.GetScene().DestroyImmediate(copy);
    }
}

TEST_F(AgentFixture, ChaserCallingSetDestinationEveryFrameCatchesAMovingTarget)
{
    NavMeshAgent* chaser = Spawn({-8, 0, -8}, "Chaser");
    chaser->SetStoppingDistance(1.0f);
    Vector3 target(8, 0, -6);
    // The target moves 0.05 m per frame, from z = -6 to z = 8 in about 9.3 s, and then waits
    // there. The limit of 12 s covers that run.
    const float took = StepUntil(
        [&] {
            // The target runs along the far side of the house at 1.5 m/s.
            target.z = std::min(8.0f, target.z + 1.5f * FrameTime);
            EXPECT_TRUE(chaser->SetDestination(target));
            // The chaser brakes at 1 m from the target, so the catch distance has to be larger
            // than that; 0.3 m is the slack.
            return glm::distance(PositionOf(chaser), target) <= 1.3f;
        },
        12.0f);
    EXPECT_GT(took, 0) << "catches up with the target";
}

TEST_F(AgentFixture, AgentsAvoidEachOther)
{
    struct Case {
        const char* what;
        Vector3 startA, goalA, startB, goalB;
    };
    const Case cases[] = {
        {"head on along one line", {-7, 0, -7}, {7, 0, -7}, {7, 0, -7}, {-7, 0, -7}},
        {"to one spot", {-7, 0, -1}, {7, 0, 0}, {-7, 0, 1}, {7, 0, 0}},
    };
    // The first pair walks along z = -7, clear of the house, so only the other agent is in the
    // way. The second pair starts 2 m apart and must share both the way around the house and the
    // goal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshAgent* a = Spawn(c.startA, "A");
        NavMeshAgent* b = Spawn(c.startB, "B");
        ASSERT_TRUE(a->SetDestination(c.goalA));
        ASSERT_TRUE(b->SetDestination(c.goalB));
        float closest = 100;
        const float took = StepUntil(
            [&] {
                // Sampled on each frame, so a brief overlap in passing counts as well as one at
                // the end.
                closest = std::min(closest, glm::distance(PositionOf(a), PositionOf(b)));
                // Low speed alone could also mean two agents blocking each other midway. The 3 m
                // here is loose on purpose: the exact distances are checked after the loop.
                return Speed(a) < 0.05f && Speed(b) < 0.05f && glm::distance(PositionOf(a), c.goalA) < 3.0f &&
                       glm::distance(PositionOf(b), c.goalB) < 3.0f;
            },
            12.0f);
        ASSERT_GT(took, 0) << "both come to rest near their goals";
        Step(15);
        // Two radii of 0.5 make 1 m between centres; the factor 0.9 tolerates an overlap of a
        // tenth.
        EXPECT_GE(closest, 2 * 0.5f * 0.9f) << "they never walk through one another";
        const float apart = glm::distance(PositionOf(a), PositionOf(b));
        EXPECT_GE(apart, 2 * 0.5f * 0.9f) << "they end side by side, not in one another";
        // Without a rival each reaches its goal; sharing one, each gets as near as the other lets it.
        const float reach = c.goalA == c.goalB ? 2 * 0.5f + 0.1f : 0.1f;
        // With separate goals the reach is 0.1 m. With a shared goal it is 1.1 m, so one agent may
        // hold the spot while the other stands right beside it.
        EXPECT_LE(glm::distance(PositionOf(a), c.goalA), reach);
        EXPECT_LE(glm::distance(PositionOf(b), c.goalB), reach);
        engine.GetScene().DestroyImmediate(a->GetGameObject());
        engine.GetScene().DestroyImmediate(b->GetGameObject());
    }
}

TEST_F(AgentFixture, AgentOffTheSurfaceStandsStillAndSaysSoOnce)
{
    const std::size_t before = Warnings();
    // The ground ends at z = 10, so this is 30 m away from it.
    NavMeshAgent* agent = Spawn({0, 0, 40});
    Step(30);
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
    NavMeshPath path;
    EXPECT_FALSE(agent->CalculatePath({5, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
    Step(30);
    EXPECT_EQ(PositionOf(agent), Vector3(0, 0, 40));
    // Sixty frames, a refused SetDestination and a refused CalculatePath add up to a single
    // warning.
    EXPECT_EQ(Warnings(), before + 1) << "one line, not one per frame";

    EXPECT_TRUE(agent->Warp({-6, 0, -6}));
    EXPECT_TRUE(agent->IsOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({-6, 0, 6}));
    Step(30);
    // It started at z = -6, so it must cover more than 2 m within one second.
    EXPECT_GT(PositionOf(agent).z, -4.0f) << "walks once it is on the surface";
    EXPECT_EQ(Warnings(), before + 1);
}

TEST_F(AgentFixture, DestinationFarOffTheSurfaceStopsTheAgentWithOneLine)
{
    NavMeshAgent* agent = Spawn({-6, 0, -6});
    ASSERT_TRUE(agent->SetDestination({6, 0, -6}));
    Step(20);
    const std::size_t before = Warnings();
    // Repeats the refused call on each frame, as a chaser would. The refusal also drops the path
    // the agent was following.
    for (int i = 0; i < 30; ++i) {
        EXPECT_FALSE(agent->SetDestination({0, 0, 40}));
        Step();
    }
    EXPECT_EQ(Warnings(), before + 1);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_LT(Speed(agent), 0.01f) << "braked to a stand";
    const Vector3 stood = PositionOf(agent);
    Step(10);
    EXPECT_LT(glm::distance(PositionOf(agent), stood), 0.01f);

    // Just beyond the edge is near enough: the agent goes to the nearest point of the surface.
    ASSERT_TRUE(agent->SetDestination({10.2f, 0, -6}));
    // The walkable edge lies at 10 - 0.6 = 9.4, the radius of 0.5 being rounded up to two cells of
    // 0.3. The tolerance is about one cell.
    EXPECT_NEAR(agent->GetDestination().x, 9.4f, 0.31f);
    EXPECT_GT(StepUntil([&] { return PositionOf(agent).x > 9.0f && Speed(agent) < 0.05f; }, 8.0f), 0);
}

TEST_F(AgentFixture, UnreachableDestinationIsApproachedAsNearAsTheSurfaceAllows)
{
    // A walled yard in a corner of the map: its inside is surface, but no way leads in.
    NavMeshGeometry geometry = Ground();
    // The four walls are 0.6 m thick, centred on x and z of 3 and 9, and overlap at the corners,
    // so the ring has no gap. Inside it the ground is free from 3.3 to 8.7, wide enough to stay
    // walkable once the agent's radius is taken off.
    geometry.AddBox({6, 1, 3}, {6, 2, 0.6f});
    geometry.AddBox({6, 1, 9}, {6, 2, 0.6f});
    geometry.AddBox({3, 1, 6}, {0.6f, 2, 6});
    geometry.AddBox({9, 1, 6}, {0.6f, 2, 6});
    // The surface added last becomes the active one, so the house map from the fixture is out of
    // use here.
    nav.AddSurface(NavMeshBuildSettings{}, geometry, "yard map");
    ASSERT_TRUE(nav.SamplePosition({6, 0, 6}, 0.5f)) << "the yard's inside is walkable";

    NavMeshAgent* agent = Spawn({-6, 0, -6});
    NavMeshPath path;
    ASSERT_TRUE(agent->CalculatePath({6, 0, 6}, path));
    // A partial path still returns true; only the status tells that the goal was not reached.
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    EXPECT_FALSE(agent->HasPath()) << "CalculatePath does not move the agent";
    ASSERT_TRUE(agent->SetDestination({6, 0, 6}));
    EXPECT_EQ(agent->GetPathStatus(), NavMeshPathStatus::Partial);
    // The remaining distance counts to the end of the partial path, so it comes close to 0
    // although the goal is out of reach.
    ASSERT_GT(StepUntil([&] { return Speed(agent) < 0.05f && agent->GetRemainingDistance() < 0.2f; }, 8.0f), 0);
    EXPECT_LT(glm::distance(PositionOf(agent), path.corners.back()), 0.3f) << "stops at the partial path's end";
    const Vector3 p = PositionOf(agent);
    // The walls' outer faces on the side the agent comes from are at 2.7, so being below that on
    // either axis means outside.
    EXPECT_TRUE(p.x < 3.0f - 0.3f || p.z < 3.0f - 0.3f) << "outside the yard, by its wall";
}

TEST_F(AgentFixture, MovedDisabledOrDestroyedAgentsBehave)
{
    NavMeshAgent* agent = Spawn({-8, 0, -8});
    ASSERT_TRUE(agent->SetDestination({8, 0, -8}));
    Step(10);

    // Moved from outside: placed again where it was put, still heading for its destination.
    agent->GetGameObject()->GetTransform().SetPosition({-8, 0, 6});
    Step();
    // The step may already have moved it a little towards its destination, hence the tolerance.
    EXPECT_NEAR(PositionOf(agent).z, 6.0f, 0.3f);
    EXPECT_TRUE(agent->HasPath());
    EXPECT_GT(StepUntil([&] { return glm::distance(PositionOf(agent), Vector3(8, 0, -8)) < 0.2f; }, 10.0f), 0);

    // Disabled: leaves the surface, forgets its path and stands still.
    ASSERT_TRUE(agent->SetDestination({-8, 0, -8}));
    Step(5);
    agent->SetEnabled(false);
    const Vector3 stood = PositionOf(agent);
    Step(10);
    EXPECT_EQ(PositionOf(agent), stood);
    EXPECT_FALSE(agent->HasPath());
    // The point is on the surface; the call is refused because the agent is disabled.
    EXPECT_FALSE(agent->SetDestination({0, 0, -8}));
    EXPECT_EQ(nav.GetAgentCount(), 0u);
    agent->SetEnabled(true);
    // Enabling puts the agent back on the surface at once: the call succeeds before any step has
    // run.
    EXPECT_TRUE(agent->SetDestination({8, 0, 8}));
    Step(5);
    EXPECT_GT(glm::distance(PositionOf(agent), stood), 0.1f);

    // Destroyed while walking, next to another agent that walks on.
    NavMeshAgent* other = Spawn({-8, 0, 8}, "Other");
    ASSERT_TRUE(other->SetDestination({8, 0, 8}));
    // Destroy takes effect during the steps that follow, so the agent goes while the engine is
    // updating the other one.
    engine.GetScene().Destroy(agent->GetGameObject());
    Step(15);
    EXPECT_EQ(nav.GetAgentCount(), 1u);
    EXPECT_GT(PositionOf(other).x, -8.0f + 1.0f);
}

}  // namespace
}  // namespace engine::test
