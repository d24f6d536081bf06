// Navigation: the bake of a map's surface, and the per-frame cost of agents chasing moving targets.
#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshSurface.h"

namespace {

using namespace engine;

// A 60 m x 60 m ground with 20 box obstacles (rocks, huts) 1.5 to 4 m wide, 0.5 to 3 m tall,
// some turned, placed by a fixed seed.
NavMeshGeometry MapWithBoxes()
{
    NavMeshGeometry geometry;
    geometry.AddGroundRect({0, 0, 0}, 60, 60);
    std::mt19937 random(20260101);
    std::uniform_real_distribution<float> position(-26, 26), width(1.5f, 4), height(0.5f, 3), yaw(0, 90);
    for (int i = 0; i < 20; ++i) {
        const Vector3 size(width(random), height(random), width(random));
        geometry.AddBox({position(random), size.y * 0.5f, position(random)}, size,
                        math::AngleAxis(yaw(random), {0, 1, 0}));
    }
    return geometry;
}

void BM_BakeMap60x60With20Boxes(benchmark::State& state)
{
    const NavMeshGeometry geometry = MapWithBoxes();
    const NavMeshBuildSettings settings;  // cell size 0.3 m, agent radius 0.5 m
    int polygons = 0;
    for (auto _ : state) {
        NavMeshSurface surface(settings, geometry, "bench map");
        polygons = surface.GetPolygonCount();
        benchmark::DoNotOptimize(polygons);
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BakeMap60x60With20Boxes)->Unit(benchmark::kMillisecond);

// One engine frame with 20 agents, each asking every frame for its target's new position; the
// targets circle the map at 1 to 3 m/s. With one target, all 20 throng around it (monsters on the
// player); with 20, each has its own.
void BM_TwentyAgentsChasingMovingTargets(benchmark::State& state)
{
    const int targets = static_cast<int>(state.range(0));
    Engine engine(5);
    NavMesh& nav = NavMesh::Install(engine);
    nav.AddSurface(NavMeshBuildSettings{}, MapWithBoxes(), "bench map");
    constexpr int Count = 20;
    constexpr float Frame = 1.0f / 30.0f;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < Count; ++i) {
        const float angle = i * 6.2831853f / Count;
        GameObject* object = engine.GetScene().CreateGameObject("Agent");
        object->GetTransform().SetPosition({27 * std::cos(angle), 0, 27 * std::sin(angle)});
        NavMeshAgent* agent = object->AddComponent<NavMeshAgent>();
        agent->SetStoppingDistance(1.0f);
        agents.push_back(agent);
    }
    double time = 0;
    // A target inside an obstacle is the surface point nearest it, as a monster pressed against a
    // hut would be.
    Vector3 last[Count];
    auto target = [&](int i) {
        const float radius = 8.0f + i;  // 8 to 27 m
        const float angle = i * 2.4f + static_cast<float>(time) * (1.0f + (i % 3)) / radius;
        const Vector3 wanted(radius * std::cos(angle), 0, radius * std::sin(angle));
        if (const std::optional<NavMeshHit> hit = nav.SamplePosition(wanted, 4.0f)) last[i] = hit->position;
        return last[i];
    };
    auto frame = [&] {
        for (int i = 0; i < Count; ++i) agents[i]->SetDestination(target(i % targets));
        time += Frame;
        engine.Frame(Frame, time);
    };
    for (int i = 0; i < 90; ++i) frame();  // under way
    double walked = 0;
    std::vector<Vector3> previous(Count);
    for (auto _ : state) {
        for (int i = 0; i < Count; ++i) previous[i] = agents[i]->GetGameObject()->GetTransform().GetPosition();
        frame();
        for (int i = 0; i < Count; ++i)
            walked += glm::distance(previous[i], agents[i]->GetGameObject()->GetTransform().GetPosition());
    }
    int onSurface = 0;
    for (NavMeshAgent* agent : agents) onSurface += agent->IsOnNavMesh() ? 1 : 0;
    state.counters["agentsOnSurface"] = onSurface;
    // Shows that the agents really move: metres walked per agent per second of game time.
    state.counters["meanSpeed"] = walked / (Count * Frame * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TwentyAgentsChasingMovingTargets)->ArgName("targets")->Arg(20)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
