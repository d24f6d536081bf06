// Costs of the engine core: instantiating a template, and the per-frame cost of live components,
// running tweens and waiting routines. Budgets: Instantiate of a 50-object template with 3
// components each at most 50 us; 10,000 live components with an empty Update at most 0.5 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

constexpr float FrameTime = 1.0f / 30.0f;

// Three component kinds of the size game components have: a few values and a reference to remap.
class Body : public Component {
    ENGINE_COMPONENT(Body)
public:
    Vector3 velocity{0};
    float mass = 1;
    Ref<GameObject> anchor;
    void RemapRefs(const RefRemap& remap) override { remap(anchor); }
};

class Health : public Component {
    ENGINE_COMPONENT(Health)
public:
    int hp = 100;
    int maxHp = 100;
    Ref<Body> body;
    void RemapRefs(const RefRemap& remap) override { remap(body); }

protected:
    void Awake() override { body = GetComponent<Body>(); }
};

class Label : public Component {
    ENGINE_COMPONENT(Label)
public:
    std::string text = "label";
    Color color = Color::White();
};

class Idle : public Component {
    ENGINE_COMPONENT(Idle)
protected:
    void Update() override {}
};

// 1 root, 7 children, 6 grandchildren each: 50 objects, each with the three components.
std::unique_ptr<GameObject> BuildTemplate()
{
    auto root = std::make_unique<GameObject>("Monster");
    const auto decorate = [&root](GameObject& o) {
        o.AddComponent<Body>()->anchor = root.get();
        o.AddComponent<Health>();
        o.AddComponent<Label>();
    };
    decorate(*root);
    for (int i = 0; i < 7; ++i) {
        GameObject* child = root->CreateChild("Part");
        child->GetTransform().SetLocalPosition({static_cast<float>(i), 0, 0});
        decorate(*child);
        for (int j = 0; j < 6; ++j) decorate(*child->CreateChild("Bone"));
    }
    return root;
}

void BM_Instantiate50ObjectTemplate(benchmark::State& state)
{
    Engine engine;
    Scene& scene = engine.GetScene();
    const std::unique_ptr<GameObject> tmpl = BuildTemplate();
    std::vector<GameObject*> copies;
    copies.reserve(64);
    for (auto _ : state) {
        copies.push_back(scene.Instantiate(*tmpl));
        if (copies.size() == 64) {
            // Tear down outside the measurement, with a frame so the scene's lists stay small.
            state.PauseTiming();
            for (GameObject* copy : copies) scene.DestroyImmediate(copy);
            copies.clear();
            engine.Frame(FrameTime, 0.0);
            state.ResumeTiming();
        }
    }
    state.counters["objects"] = 50;
}
BENCHMARK(BM_Instantiate50ObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_Frame10000IdleComponents(benchmark::State& state)
{
    Engine engine;
    for (int i = 0; i < 10000; ++i) engine.GetScene().CreateGameObject("Idle")->AddComponent<Idle>();
    engine.Frame(FrameTime, 0.0);  // Start for all
    double t = 0;
    for (auto _ : state) {
        engine.Frame(FrameTime, t += FrameTime);
    }
}
BENCHMARK(BM_Frame10000IdleComponents)->Unit(benchmark::kMicrosecond);

void BM_SceneUpdate10000IdleComponents(benchmark::State& state)
{
    Engine engine;
    for (int i = 0; i < 10000; ++i) engine.GetScene().CreateGameObject("Idle")->AddComponent<Idle>();
    engine.Frame(FrameTime, 0.0);
    for (auto _ : state) engine.GetScene().Update();
}
BENCHMARK(BM_SceneUpdate10000IdleComponents)->Unit(benchmark::kMicrosecond);

Routine WaitLong()
{
    co_await WaitForSeconds(1e9);
}

// 1,000 moving tweens and 1,000 routines waiting on game time, stepped one frame at a time.
void BM_Frame1000TweensAnd1000Routines(benchmark::State& state)
{
    Engine engine;
    TweenManager& tweens = TweenManager::Install(engine);
    RoutineScheduler& routines = RoutineScheduler::Install(engine);
    for (int i = 0; i < 1000; ++i) {
        GameObject* o = engine.GetScene().CreateGameObject("Tweened");
        tweens.Move(o->GetTransform(), {10, 0, 0}, 1).SetLoops(-1, LoopType::Yoyo);
        routines.Start(*o->AddComponent<Label>(), WaitLong());
    }
    double t = 0;
    for (auto _ : state) engine.Frame(FrameTime, t += FrameTime);
}
BENCHMARK(BM_Frame1000TweensAnd1000Routines)->Unit(benchmark::kMicrosecond);

}  // namespace
