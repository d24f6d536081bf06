// The animator's per-frame cost: 50 models, each with 8 animated child transforms, walking (and now
// and then attacking) on one shared controller. Budget: 0.1 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ProceduralClips.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Times a crowd of animated models in two ways: the animation system stepped alone, and a whole
// engine frame around it. Both benchmarks build the same scene, where one controller is created
// once and shared by the models, each of which has its own Animator and event counter. The setup
// runs one frame before timing starts, and the timed loops then feed attack triggers by frame
// number so that walking, blending and attacking overlap across the crowd.
constexpr int AnimatorCount = 50;
constexpr float FrameTime = 1.0f / 30.0f;

class ImpactCounter : public Component, public AnimationEventReceiver {
    ENGINE_COMPONENT(ImpactCounter)
public:
    // Counts events of every name and value, so the total covers whatever the clips raise.
    void OnAnimationEvent(std::string_view, int) override { ++count; }
    int count = 0;
};

std::shared_ptr<const AnimatorController> MakeController()
{
    // Walk moves Body, ArmL, ArmR, LegL, LegR; Head, Tail and Ear add a nod and a wag: 8 transforms.
    auto walk = clips::WalkWaddle("Body", "Body/LegL", "Body/LegR");
    // The added curves take their length from the walk clip and end on the value they start with,
    // so the cycle repeats without a jump.
    const float period = walk->GetLength();
    walk->AddCurve("Body/ArmL", AnimatedProperty::LocalEulerAngles, CurveInterpolation::Smooth, CurveSpace::Relative)
        .AddKey(0, Vector3(0))
        .AddKey(period * 0.5f, Vector3(-20, 0, 0))
        .AddKey(period, Vector3(0));
    walk->AddCurve("Body/ArmR", AnimatedProperty::LocalEulerAngles, CurveInterpolation::Smooth, CurveSpace::Relative)
        .AddKey(0, Vector3(0))
        .AddKey(period * 0.5f, Vector3(20, 0, 0))
        .AddKey(period, Vector3(0));
    walk->AddCurve("Body/Head", AnimatedProperty::LocalEulerAngles, CurveInterpolation::Smooth, CurveSpace::Relative)
        .AddKey(0, Vector3(0))
        .AddKey(period * 0.5f, Vector3(6, 0, 0))
        .AddKey(period, Vector3(0));
    walk->AddCurve("Body/Tail", AnimatedProperty::LocalEulerAngles, CurveInterpolation::Linear, CurveSpace::Relative)
        .AddKey(0, Vector3(0, -15, 0))
        .AddKey(period * 0.5f, Vector3(0, 15, 0))
        .AddKey(period, Vector3(0, -15, 0));
    walk->AddCurve("Body/Head/Ear", AnimatedProperty::LocalScale, CurveInterpolation::Smooth, CurveSpace::Relative)
        .AddKey(0, Vector3(1))
        .AddKey(period * 0.5f, Vector3(1, 1.2f, 1))
        .AddKey(period, Vector3(1));

    auto controller = std::make_shared<AnimatorController>("Monster");
    // Starts true and is not changed by the benchmarks, so models stay in Walk between attacks.
    controller->AddBool("walk", true);
    controller->AddTrigger("attack");
    const int walking = controller->AddState("Walk", walk);
    const int idle = controller->AddState("Idle", clips::IdleBob("Body"));
    const int attack = controller->AddState("Attack", clips::AttackLunge("Body", 0.3f, 0.6f, 0.5f, "HitTarget"));
    controller->SetDefaultState(walking);
    controller->AddTransition(idle, walking).When("walk", AnimatorConditionMode::If).Duration(0.1f);
    controller->AddTransition(walking, idle).When("walk", AnimatorConditionMode::IfNot).Duration(0.1f);
    controller->AddAnyStateTransition(attack).When("attack", AnimatorConditionMode::If).Duration(0.05f);
    // No condition here: the exit time of 1 lets the attack play to its end before the blend back
    // to Walk.
    controller->AddTransition(attack, walking).ExitTime(1.0f).Duration(0.1f);
    return controller;
}

// The child names and nesting must match the curve paths in MakeController, such as
// "Body/Head/Ear" from the model's root. The counter sits on the same object as the Animator,
// where the impact total looks it up.
GameObject* MakeModel(Scene& scene, int index, const std::shared_ptr<const AnimatorController>& controller)
{
    GameObject* model = scene.CreateGameObject("Monster" + std::to_string(index));
    GameObject* body = model->CreateChild("Body");
    body->GetTransform().SetLocalPosition({0, 0.6f, 0});
    for (const char* part : {"ArmL", "ArmR", "LegL", "LegR", "Tail"}) body->CreateChild(part);
    body->CreateChild("Head")->CreateChild("Ear");
    model->AddComponent<ImpactCounter>();
    model->AddComponent<Animator>(controller);
    return model;
}

struct AnimatedScene {
    AnimatedScene() : system(AnimationSystem::Install(engine))
    {
        const auto controller = MakeController();
        for (int i = 0; i < AnimatorCount; ++i)
            animators.push_back(MakeModel(engine.GetScene(), i, controller)->GetComponent<Animator>());
        // Spread the models over the walk cycle, then bind everything.
        for (int i = 0; i < AnimatorCount; ++i)
            animators[static_cast<std::size_t>(i)]->Play("Walk", static_cast<float>(i) / AnimatorCount);
        engine.Frame(FrameTime, 0.0);
    }
    // Every model attacks once every 60 frames, staggered.
    void Provoke(long frame)
    {
        // Frames 0 to 49 trigger models 0 to 49, frames 50 to 59 trigger none, and frame 60
        // returns to model 0. The frame number must not be negative, since a negative slot would
        // pass the check below and index out of range.
        const long slot = frame % 60;
        if (slot < AnimatorCount) animators[static_cast<std::size_t>(slot)]->SetTrigger("attack");
    }

    // Declared before the system reference because members are initialised in this order and
    // Install needs a constructed engine.
    Engine engine{5};
    AnimationSystem& system;
    std::vector<Animator*> animators;
};

// The animation system's step alone.
void BM_AnimationSystemStep50(benchmark::State& state)
{
    AnimatedScene scene;
    long frame = 0;
    for (auto _ : state) {
        scene.Provoke(frame++);
        // Bypasses Engine::Frame, so the rest of the frame's work stays out of the timing; setting
        // the trigger is included.
        scene.system.Step(FrameTime);
    }
    state.counters["animators"] = static_cast<double>(scene.system.GetAnimatorCount());
}
BENCHMARK(BM_AnimationSystemStep50)->Unit(benchmark::kMicrosecond);

// A whole engine frame whose only work is the 50 animators (their components included).
void BM_EngineFrame50Animators(benchmark::State& state)
{
    AnimatedScene scene;
    long frame = 0;
    for (auto _ : state) {
        scene.Provoke(frame++);
        scene.engine.Frame(FrameTime, 0.0);
    }
    // Summed after the loop so the lookups are not timed; the scene must still be alive, as the
    // Animator pointers do not own their objects.
    long impacts = 0;
    for (Animator* a : scene.animators) impacts += a->GetGameObject()->GetComponent<ImpactCounter>()->count;
    state.counters["impacts"] = static_cast<double>(impacts);
}
BENCHMARK(BM_EngineFrame50Animators)->Unit(benchmark::kMicrosecond);

}  // namespace
