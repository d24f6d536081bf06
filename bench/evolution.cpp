// Every frame of a whole growth sequence drawn at 624 x 1344: the game as main.cpp starts it (with
// --mute, a save in memory holding one monster at home), the launch splash over, then the upgrade,
// the evolution or the ultimate evolution of its slot from the first frame of the stage to the frame
// that closes it. The stage's camera, sky, light, effects, the model's own evolution and the stats
// panel all run and draw; the video that pays for a growth is not part of it.
//
//   bench_evolution                                   # SDL's offscreen EGL driver
//   xvfb-run -a -s "-screen 0 1024x1536x24" bench_evolution
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DrawnFrame.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/app/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Renderer.h"
#include "game/capture/Capture.h"
#include "game/capture/CaptureManager.h"
#include "game/channel/QvCanvas.h"
#include "game/core/Game.h"
#include "game/core/MainScene.h"
#include "game/evolution/EvolutionManager.h"
#include "platform/channel_sdk/ChannelSdk.h"
#include "platform/channel_sdk/ChannelSdkOptions.h"
#include "platform/game_utility/GameUtilityManager.h"

namespace {

constexpr std::uint32_t Seed = 1;
constexpr float FrameTime = 1.0f / 30.0f;
constexpr float SplashTimeout = 30.0f;  // seconds of game time
constexpr int WarmUpFrames = 30;        // at home, before the stage opens
constexpr int MaxSequenceFrames = 20 * 30;

const std::filesystem::path Assets = std::filesystem::path(SPIRITPOD_SOURCE_DIR) / "assets";

enum class Growth { Upgrade, Evolution, Ultimate };

// Slot 1 of the save, ready for the growth: species 0 (a first form) at level 1 for the upgrade and
// level 3 for the evolution, species 2 (its final form) at level 10, already ultimate, for the
// ultimate sequence (the slot button sets the flag before it starts it).
Capture SlotFor(Growth growth)
{
    Capture slot(1, 1, growth == Growth::Ultimate ? 2 : 0);
    slot.Level = growth == Growth::Upgrade ? 1 : growth == Growth::Evolution ? 3 : 10;
    slot.MonsterTalent = 60;
    slot.Hunger = 8;
    slot.Ultimate = growth == Growth::Ultimate;
    slot.UltimateRequiredTimes = growth == Growth::Ultimate ? 3 : 0;
    return slot;
}

class GrowthScene {
public:
    explicit GrowthScene(Growth growth) : _growth(growth)
    {
        engine::log::SetLevel(engine::log::Level::Warn);
        engine::AppOptions options;
        options.mute = true;
        bench::ChooseVideoDriver();
        app = std::make_unique<engine::Application>(engine, options);
        if (!app->Init()) {
            error = app->GetError();
            return;
        }
        engine::EngineServicesOptions serviceOptions;
        serviceOptions.resourceRoot = Assets / "resources";
        serviceOptions.mute = true;
        if (!services.Install(engine, app.get(), serviceOptions)) {
            error = services.GetError();
            return;
        }
        engine.GetContext().Get<engine::PrefStore>()->SetString(
            "CAPTURES1", nlohmann::ordered_json(std::vector<Capture>{SlotFor(growth)}).dump());
        platform::ChannelSdk::Install(engine, platform::ChannelSdkOptions{}.Resolve(Assets / "channel.json"));
        platform::GameUtilityManager::Install(engine);
        parts = MainScene::Build(engine);
        for (int frame = 0; !QvCanvas::IsLoadingSceneFinish; ++frame) {
            if (frame * FrameTime > SplashTimeout) {
                error = "the launch splash did not finish";
                return;
            }
            Frame();
        }
        for (int i = 0; i < WarmUpFrames; ++i) Frame();
        glFinish();
    }
    ~GrowthScene() { engine.Quit(); }

    bool Start()
    {
        EvolutionManager& stage = *parts.game->evolutionManager;
        const int species = SlotFor(_growth).MonsterId;
        switch (_growth) {
        case Growth::Upgrade: return stage.DisplayUpgrade(species, 1, {});
        case Growth::Evolution: return stage.DisplayEvolution(species, 1, {});
        case Growth::Ultimate: return stage.DisplayUltimate(species, 1, {});
        }
        return false;
    }
    bool IsPlaying() const { return parts.game->evolutionManager->IsPlaying(); }
    // The slot as the sequence should have left it.
    bool Grown() const
    {
        const std::shared_ptr<Capture> slot = parts.captureManager->GetCapture(1);
        switch (_growth) {
        case Growth::Upgrade: return slot->Level == 2;
        case Growth::Evolution: return slot->MonsterId == 1 && slot->Level == 1;
        case Growth::Ultimate: return slot->MonsterTalent == 75;
        }
        return false;
    }

    void Frame()
    {
        realtime += FrameTime;
        engine.Frame(FrameTime, realtime);
    }
    double DrawnFrame()
    {
        realtime += FrameTime;
        return bench::TimeDrawnFrame(engine, app->GetWindow(), FrameTime, realtime);
    }

    std::string error;
    engine::Engine engine{Seed};
    std::unique_ptr<engine::Application> app;
    engine::EngineServices services;
    MainScene::Parts parts;
    double realtime = 0;

private:
    Growth _growth;
};

// One iteration is one whole sequence; its time is the slowest frame, the counters give the rest.
void BM_GrowthSequenceDrawn(benchmark::State& state)
{
    const auto growth = static_cast<Growth>(state.range(0));
    for (auto _ : state) {
        GrowthScene scene(growth);
        if (!scene.error.empty()) {
            state.SkipWithError(scene.error.c_str());
            return;
        }
        if (!scene.Start()) {
            state.SkipWithError("the sequence did not start");
            return;
        }
        std::vector<double> frames;
        std::size_t triangles = 0;
        while (scene.IsPlaying() && static_cast<int>(frames.size()) < MaxSequenceFrames) {
            frames.push_back(scene.DrawnFrame());
            triangles = std::max(triangles, scene.app->GetRenderer()->GetLastFrameStats().triangles);
        }
        if (scene.IsPlaying() || !scene.Grown()) {
            state.SkipWithError("the sequence did not end with the slot grown");
            return;
        }
        const auto slowestAt = std::max_element(frames.begin(), frames.end());
        const double slowest = *slowestAt;
        state.SetIterationTime(slowest);
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        state.counters["max_ms"] = slowest * 1e3;
        state.counters["median_ms"] = bench::Median(frames) * 1e3;
        state.counters["p90_ms"] = sorted[sorted.size() * 9 / 10] * 1e3;
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["slowest_frame"] = static_cast<double>(slowestAt - frames.begin());  // from 0
        state.counters["max_triangles"] = static_cast<double>(triangles);
        state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    }
}
BENCHMARK(BM_GrowthSequenceDrawn)
    ->ArgName("growth")  // 0 upgrade, 1 evolution, 2 ultimate
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
