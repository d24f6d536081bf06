// What --record costs a frame of the shipped scene (headless, the home screen of level 1) while a
// finger keeps playing: every four frames a press on the home's play button (the hit test and the
// path lookup of a click), two moves away and a lift there (a drag line written and flushed).
// Budget: under 10 µs a frame.
//
//   BM_RecorderStep     the recorder's own work in a frame, timed around its BeginFrame step; p99_us and
//                       worst_us are its slow tail
//   BM_Frame/record:N   the whole frame without (0) and with (1) the recorder
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ShippedScene.h"
#include "engine/app/InputRecorder.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {

using Steady = std::chrono::steady_clock;

struct RecordedScene {
    explicit RecordedScene(bool record) : scene(bench::Drawing::None, 1)
    {
        if (!scene.error.empty()) return;
        engine::Context& context = scene.engine.GetContext();
        input = context.Get<engine::Input>();
        const engine::UISystem* ui = context.Get<engine::UISystem>();
        const engine::GameObject* play = ui ? ui->Find("MenuHome/bPlay") : nullptr;
        if (!play) {
            scene.error = "no MenuHome/bPlay";
            return;
        }
        const engine::RectTransform* rect = engine::RectTransform::Of(*play);
        button = rect->LocalToScreen(rect->GetRect().Center());
        if (!record) return;
        std::string problem;
        auto opened = engine::InputRecorder::Open(
            std::filesystem::temp_directory_path() / "bench-record.txt", problem);
        if (!opened) {
            scene.error = problem;
            return;
        }
        engine::InputRecorder::Install(scene.engine, std::move(opened), 1);
        // Around the recorder's step: after Input, before the UI's events.
        scene.engine.AddPhaseHandler(engine::FramePhase::BeginFrame, [this] { stepStart = Steady::now(); },
                                     engine::InputRecorder::BeginFrameOrder - 1);
        scene.engine.AddPhaseHandler(engine::FramePhase::BeginFrame, [this] { stepEnd = Steady::now(); },
                                     engine::InputRecorder::BeginFrameOrder + 1);
    }

    // The finger's part of frame `frame`, then the frame.
    void Frame(long frame)
    {
        const engine::Vector2 away = button + engine::Vector2(0, 150);
        switch (frame % 4) {
        case 0: input->PushPointerDown(7, button); break;
        case 1: input->PushPointerMove(7, button + engine::Vector2(0, 75)); break;
        case 2: input->PushPointerMove(7, away); break;
        default: input->PushPointerUp(7, away); break;
        }
        scene.Frame();
    }

    bench::ShippedScene scene;
    engine::Input* input = nullptr;
    engine::Vector2 button{0, 0};
    Steady::time_point stepStart, stepEnd;
};

void BM_RecorderStep(benchmark::State& state)
{
    RecordedScene world(true);
    if (!world.scene.error.empty()) {
        state.SkipWithError(world.scene.error.c_str());
        return;
    }
    long frame = 0;
    std::vector<double> steps;
    for (auto _ : state) {
        world.Frame(frame++);
        const double seconds = std::chrono::duration<double>(world.stepEnd - world.stepStart).count();
        steps.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    // The slow tail: a press's frame (hit test and path) or a flush, and whatever the machine adds.
    std::sort(steps.begin(), steps.end());
    state.counters["p99_us"] = steps[steps.size() * 99 / 100] * 1e6;
    state.counters["worst_us"] = steps.back() * 1e6;
}
BENCHMARK(BM_RecorderStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_Frame(benchmark::State& state)
{
    RecordedScene world(state.range(0) != 0);
    if (!world.scene.error.empty()) {
        state.SkipWithError(world.scene.error.c_str());
        return;
    }
    long frame = 0;
    for (auto _ : state) world.Frame(frame++);
}
BENCHMARK(BM_Frame)->ArgName("record")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
