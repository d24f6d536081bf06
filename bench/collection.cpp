// Opening the monster menu in the real game scene, headless (as `spiritpod --headless`): the main
// scene built on the shipped content with a collection of ten monsters, at home past the launch
// splash. One opening is the tap's work and the frame that shows it: the menu filled (the display
// model placed from its template, the stats computed, the blocks set) and the next frame run, in
// which the UI is laid out. Between openings the menu is closed, untimed.
//
//   bench_collection --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DrawnFrame.h"
#include "engine/app/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/capture/BtCaptureCube.h"
#include "game/capture/Capture.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/capture/MenuMonster.h"
#include "game/channel/QvCanvas.h"
#include "game/core/Game.h"
#include "game/core/MainScene.h"
#include "game/data/ResourcesManager.h"
#include "game/monsters/Monster.h"
#include "platform/channel_sdk/ChannelSdk.h"
#include "platform/channel_sdk/ChannelSdkOptions.h"
#include "platform/game_utility/GameUtilityManager.h"

namespace {

constexpr float FrameTime = 1.0f / 30.0f;
constexpr int Monsters = 10;
constexpr float SplashTimeout = 30.0f;

const std::filesystem::path Assets = std::filesystem::path(SPIRITPOD_SOURCE_DIR) / "assets";

class HomeScene {
public:
    HomeScene()
    {
        engine::log::SetLevel(engine::log::Level::Warn);
        engine::EngineServicesOptions options;
        options.resourceRoot = Assets / "resources";
        options.mute = true;
        if (!services.Install(engine, nullptr, options)) {
            error = services.GetError();
            return;
        }
        platform::ChannelSdk::Install(engine, platform::ChannelSdkOptions{}.Resolve(Assets / "channel.json"));
        platform::GameUtilityManager::Install(engine);
        // Ten slots holding ten species of every kind (first, second and final forms).
        nlohmann::ordered_json slots = nlohmann::ordered_json::array();
        for (int i = 0; i < Monsters; ++i) {
            Capture slot(i + 1, i + 1, i);
            slot.MonsterTalent = 10 * i;
            slot.Level = 1 + i % 3;
            slots.push_back(slot.ToJson());
        }
        engine.GetContext().Get<engine::PrefStore>()->SetString("CAPTURES1", slots.dump());
        parts = MainScene::Build(engine);
        for (int frame = 0; !QvCanvas::IsLoadingSceneFinish; ++frame) {
            if (frame * FrameTime > SplashTimeout) {
                error = "the launch splash did not finish";
                return;
            }
            Frame();
        }
        Frame();
        if (parts.menuAllCaptures->captureCubes.size() != static_cast<std::size_t>(Monsters))
            error = "the collection does not hold the saved slots";
    }
    ~HomeScene() { engine.Quit(); }

    void Frame()
    {
        realtime += FrameTime;
        engine.Frame(FrameTime, realtime);
    }

    // The panel's button of the index-th slot and its species.
    BtCaptureCube& Button(int index) const { return *parts.menuAllCaptures->captureCubes[static_cast<std::size_t>(index)].button; }
    const Monster* Species(int index) const { return Button(index).GetSpecies(); }

    // Opens the menu for the index-th slot and runs the frame that shows it; the seconds it took.
    double Open(int index)
    {
        const Monster* species = Species(index);
        return bench::SecondsOf([&] {
            parts.game->menuMonster->Display(*species, Button(index));
            Frame();
        });
    }
    // The menu shows the slot: its model placed, its stats written and laid out.
    bool Shows() const
    {
        const MenuMonster& menu = *parts.game->menuMonster;
        const engine::RectTransform* stats = engine::RectTransform::Of(*menu.txtHp->GetGameObject());
        return menu.IsDisplayed() && menu.monsterInstance && stats->IsLaidOut() && !menu.txtHp->GetText().empty();
    }
    void Close()
    {
        parts.game->menuMonster->Hide();
        Frame();
    }

    std::string error;
    engine::Engine engine{1};
    engine::EngineServices services;
    MainScene::Parts parts;
    double realtime = 0;
};

// Times the openings of slot next(i), i = 0, 1, ...,, the menu closed after each (untimed).
template <class Next>
void TimeOpenings(benchmark::State& state, HomeScene& home, Next next)
{
    int i = 0;
    for (auto _ : state) {
        state.SetIterationTime(home.Open(next(i)));
        if (!home.Shows()) {
            state.SkipWithError("the menu does not show its slot");
            return;
        }
        home.Close();
        ++i;
    }
}

// Every species' display template built once beforehand: the opening of a monster shown before.
void BM_OpenMonsterMenu(benchmark::State& state)
{
    HomeScene home;
    if (!home.error.empty()) {
        state.SkipWithError(home.error.c_str());
        return;
    }
    for (int i = 0; i < Monsters; ++i) {
        home.Open(i);
        home.Close();
    }
    TimeOpenings(state, home, [](int i) { return i % Monsters; });
}
BENCHMARK(BM_OpenMonsterMenu)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

// The first opening of each species, whose display template is built from its content file then.
void BM_OpenMonsterMenuFirstTime(benchmark::State& state)
{
    HomeScene home;
    if (!home.error.empty()) {
        state.SkipWithError(home.error.c_str());
        return;
    }
    TimeOpenings(state, home, [](int i) { return i; });
}
BENCHMARK(BM_OpenMonsterMenuFirstTime)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(Monsters);

}  // namespace
