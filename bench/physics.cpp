// One physics step with 30 dynamic bodies on a ground (budget: 0.3 ms).
//
// BM_PhysicsStepColliding: 30 boxes dropped in a loose heap, timed over their first 1.5 s while
// they fall, hit the ground and each other and settle; then the heap is built again.
// BM_PhysicsStepResting: the same 30 boxes settled in contact with the ground and each other, kept
// awake (Bullet would otherwise put them to sleep after 2 s and the step would cost nearly nothing).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

constexpr int BodyCount = 30;
constexpr float Step = 0.02f;

class Heap {
public:
    Heap()
    {
        GameObject* ground = _engine.GetScene().CreateGameObject("Ground");
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>(Vector3(60, 1, 60));
        for (int i = 0; i < BodyCount; ++i) {
            GameObject* box = _engine.GetScene().CreateGameObject("Box");
            box->AddComponent<BoxCollider>(Vector3(0.6f));
            _bodies.push_back(box->AddComponent<Rigidbody>());
        }
        Rebuild();
    }

    PhysicsWorld& World() { return _world; }

    // Six columns of five boxes, each box turned and shifted a little so that the columns topple
    // into each other.
    void Rebuild()
    {
        for (int i = 0; i < BodyCount; ++i) {
            const int column = i % 6, level = i / 6;
            const float twist = 17.0f * static_cast<float>(i);
            Transform& t = _bodies[static_cast<std::size_t>(i)]->GetTransform();
            t.SetPosition({0.5f * static_cast<float>(column % 3) + 0.05f * static_cast<float>(level),
                           0.4f + 0.65f * static_cast<float>(level), 0.5f * static_cast<float>(column / 3)});
            t.SetEulerAngles({std::fmod(twist, 25.0f), twist, 0});
            _bodies[static_cast<std::size_t>(i)]->SetVelocity({0, 0, 0});
            _bodies[static_cast<std::size_t>(i)]->SetAngularVelocity({0, 0, 0});
        }
    }

    void WakeAll()
    {
        for (Rigidbody* body : _bodies) body->WakeUp();
    }

private:
    Engine _engine;
    PhysicsWorld& _world = PhysicsWorld::Install(_engine);
    std::vector<Rigidbody*> _bodies;
};

void BM_PhysicsStepColliding(benchmark::State& state)
{
    Heap heap;
    constexpr int StepsPerDrop = 75;
    int step = 0;
    for (auto _ : state) {
        if (step == StepsPerDrop) {
            state.PauseTiming();
            heap.Rebuild();
            step = 0;
            state.ResumeTiming();
        }
        heap.World().Step(Step);
        ++step;
    }
    state.counters["pairs"] = static_cast<double>(heap.World().GetTouchingPairCount());
}
BENCHMARK(BM_PhysicsStepColliding)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepResting(benchmark::State& state)
{
    Heap heap;
    for (int i = 0; i < 150; ++i) heap.World().Step(Step);  // 3 s: settled
    for (auto _ : state) {
        heap.WakeAll();
        heap.World().Step(Step);
    }
    state.counters["pairs"] = static_cast<double>(heap.World().GetTouchingPairCount());
}
BENCHMARK(BM_PhysicsStepResting)->Unit(benchmark::kMicrosecond);

}  // namespace
