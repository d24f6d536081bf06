// The home land in the real game scene: the main scene built on the shipped content as the game
// starts (headless, a save in memory), with 25 monsters in the collection, every producer unlocked
// and staffed. Three measures: entering the home land (the level map goes, the valley is built with
// its navigation bake, 20 of the monsters are placed and their first frame runs), one headless frame
// in the valley (20 roaming monsters, three producers making units, their bubbles), and the
// settlement of three producers for a long absence (it must not grow with the time away), with the
// cost of the collection's save that each settlement taking hunger includes.
//
//   bench_homeland --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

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
#include "engine/time/Clock.h"
#include "game/capture/Capture.h"
#include "game/capture/CaptureManager.h"
#include "game/channel/QvCanvas.h"
#include "game/core/Game.h"
#include "game/core/MainScene.h"
#include "game/homeland/HomeLand.h"
#include "game/homeland/HomeLandMap.h"
#include "game/homeland/HomeLandProducer.h"
#include "game/homeland/Producer.h"
#include "game/monsters/Monster.h"
#include "platform/channel_sdk/ChannelSdk.h"
#include "platform/channel_sdk/ChannelSdkOptions.h"
#include "platform/game_utility/GameUtilityManager.h"

namespace {

constexpr std::uint32_t Seed = 1;
constexpr float FrameTime = 1.0f / 30.0f;
constexpr int Owned = 25;
constexpr float SplashTimeout = 30.0f;  // seconds of game time the launch splash may take
const std::filesystem::path Assets = std::filesystem::path(SPIRITPOD_SOURCE_DIR) / "assets";

// The game as main.cpp starts it (--headless --mute), on a save with 25 monsters whose first three
// slots work at the three producers, all of them unlocked; played past the launch splash.
class HomeLandScene {
public:
    HomeLandScene()
    {
        engine::log::SetLevel(engine::log::Level::Warn);
        engine::AppOptions options;
        options.headless = true;
        options.mute = true;
        app = std::make_unique<engine::Application>(engine, options);
        if (!app->Init()) {
            error = app->GetError();
            return;
        }
        engine::EngineServicesOptions serviceOptions;
        serviceOptions.resourceRoot = Assets / "resources";
        serviceOptions.mute = true;
        serviceOptions.manualClock = true;
        if (!services.Install(engine, app.get(), serviceOptions)) {
            error = services.GetError();
            return;
        }
        engine.GetContext().Get<engine::Clock>()->Set(engine::DateTime(2026, 12, 22, 10, 0, 0));
        platform::ChannelSdk::Install(engine, platform::ChannelSdkOptions{}.Resolve(Assets / "channel.json"));
        platform::GameUtilityManager::Install(engine);
        Save(*engine.GetContext().Get<engine::PrefStore>());
        parts = MainScene::Build(engine);
        land = NVBehaviour::HOMELAND.Get();
        for (int frame = 0; !QvCanvas::IsLoadingSceneFinish; ++frame) {
            if (frame * FrameTime > SplashTimeout) {
                error = "the launch splash did not finish";
                return;
            }
            Frame();
        }
        if (!land || land->GetProducerCount() != 3) error = "no home land with three producers";
    }
    ~HomeLandScene() { engine.Quit(); }

    void Frame()
    {
        realtime += FrameTime;
        engine.Frame(FrameTime, realtime);
    }
    void Enter() { parts.game->SetState(Game::States::HomeLand); }
    void Leave()
    {
        land->DestroyMap();
        parts.game->SetState(Game::States::Home);
        Frame();
    }
    // Empty when the valley is as it should be: 20 monsters roaming, three buildings making units.
    std::string CheckValley() const
    {
        const HomeLandMap* map = land->homeLandMap.Get();
        if (!map) return "no valley";
        if (map->monsterNode->GetComponentsInChildren<Monster>().size() != 20) return "not 20 monsters roaming";
        for (int i = 0; i < 3; ++i)
            if (!map->GetProducer(i) || !map->GetProducer(i)->IsShowingBubbles()) return "a building makes nothing";
        return {};
    }

    std::string error;
    engine::Engine engine{Seed};
    std::unique_ptr<engine::Application> app;
    engine::EngineServices services;
    MainScene::Parts parts;
    HomeLand* land = nullptr;
    double realtime = 0;

private:
    static void Save(engine::PrefStore& store)
    {
        nlohmann::ordered_json slots = nlohmann::ordered_json::array();
        const WorkingType work[] = {WorkingType::Food, WorkingType::Fruit, WorkingType::Spring};
        for (int i = 0; i < Owned; ++i) {
            Capture slot(i + 1, i + 1, i < 18 ? i * 3 : 54 + (i - 18) * 2);  // first forms, each once
            slot.Hunger = 1'000'000;
            if (i < 3) slot.WorkingType = work[i];
            slots.push_back(slot.ToJson());
        }
        store.SetString("CAPTURES1", slots.dump());
        store.SetInt("LEVEL1", 5);
        for (const char* key : {"Fruit_Unlock", "Spring_Unlock"}) store.SetInt(key, 10);
    }
};

void BM_EnterHomeLand(benchmark::State& state)
{
    HomeLandScene scene;
    if (!scene.error.empty()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        const double seconds = bench::SecondsOf([&] {
            scene.Enter();
            scene.Frame();  // the monsters' first frame: on the surface, on their way
        });
        state.SetIterationTime(seconds);
        times.push_back(seconds);
        if (const std::string fault = scene.CheckValley(); !fault.empty()) {
            state.SkipWithError(fault.c_str());
            return;
        }
        scene.Leave();
    }
    state.counters["median_ms"] = bench::Median(times) * 1e3;
}
BENCHMARK(BM_EnterHomeLand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_HomeLandFrame(benchmark::State& state)
{
    HomeLandScene scene;
    if (!scene.error.empty()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    scene.Enter();
    for (int i = 0; i < 60; ++i) scene.Frame();
    std::vector<double> frames;
    for (auto _ : state) {
        const double seconds = bench::SecondsOf([&] { scene.Frame(); });
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
    }
    if (const std::string fault = scene.CheckValley(); !fault.empty()) state.SkipWithError(fault.c_str());
    state.counters["median_ms"] = bench::Median(frames) * 1e3;
}
// 900 frames: 30 s in the valley.
BENCHMARK(BM_HomeLandFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(900);

// The three producers' settlement of `range(0)` seconds away, each from an empty store with a
// worker fed for far more than the time.
void BM_OfflineSettlement(benchmark::State& state)
{
    HomeLandScene scene;
    if (!scene.error.empty()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    engine::PrefStore& store = *scene.engine.GetContext().Get<engine::PrefStore>();
    std::vector<HomeLandProducer*> producers;
    for (int i = 0; i < 3; ++i) producers.push_back(scene.land->GetHomeLandProducer(i));
    const double away = static_cast<double>(state.range(0));
    int paid = 0;
    for (auto _ : state) {
        for (HomeLandProducer* producer : producers) {
            store.SetInt(producer->ProducesKey(), 0);
            producer->CurCapture->Hunger = 1'000'000;
        }
        state.SetIterationTime(bench::SecondsOf([&] {
            for (HomeLandProducer* producer : producers) producer->CalculateOffTimeReward(away);
        }));
        paid = 0;
        for (HomeLandProducer* producer : producers) paid += producer->Produces();
    }
    state.counters["units"] = paid;
    const bool cycles = away >= 480;  // the longest cycle, the spring's
    if (cycles != (paid > 0)) state.SkipWithError(cycles ? "nothing was produced" : "units without a whole cycle");
}
BENCHMARK(BM_OfflineSettlement)
    ->ArgName("seconds")
    ->Arg(59)  // less than a cycle: nothing to save
    ->Arg(3600)
    ->Arg(86400)
    ->Arg(365 * 86400)
    ->Arg(100LL * 365 * 86400)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// What a settlement that takes hunger spends on saving it: the whole collection written once.
void BM_CollectionSave(benchmark::State& state)
{
    HomeLandScene scene;
    if (!scene.error.empty()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    CaptureManager& captures = *scene.parts.captureManager;
    for (auto _ : state) captures.Save();
    state.counters["slots"] = captures.CaptureCount();
}
BENCHMARK(BM_CollectionSave)->Unit(benchmark::kMicrosecond);

}  // namespace
