// The game's content: start-up loading of every template and table, and instantiating a map with
// its navigation bake (what Game.Reset() does on each entry into Home).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "game/capture/MonsterTalent.h"
#include "game/core/Character.h"
#include "game/core/GameManager.h"
#include "game/core/Map.h"
#include "game/data/ContentTables.h"
#include "game/data/GameContent.h"
#include "game/data/ReadDataManager.h"
#include "game/data/ResourcesManager.h"
#include "game/monsters/Monster.h"

namespace {

const std::filesystem::path Root = std::filesystem::path(SPIRITPOD_SOURCE_DIR) / "assets" / "resources";

// An engine with the services the content's components meet, and the content loaded as the main
// scene loads it at start-up: builders, the numbered templates counted (each is built when first
// asked for, or by the frames at home), the special maps, the trainer, the monster table and the
// data tables.
struct LoadedGame {
    LoadedGame()
    {
        engine::RoutineScheduler::Install(engine);
        engine::TweenManager::Install(engine);
        engine::PhysicsWorld::Install(engine);
        engine::NavMesh::Install(engine);
        engine::AnimationSystem::Install(engine);
        resources = &engine::Resources::Install(engine, Root);
        GameContent::RegisterBuilders(*resources);
        engine::Scene& scene = engine.GetScene();
        auto* gameManager = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
        engine::GameObject* holder = scene.CreateGameObject("ResourcesManager");
        holder->SetActive(false);
        const auto settings = ContentTables::LoadResourcesSettings(*resources);
        const GameContent::DataServices services =
            GameContent::AddDataServices(scene, *resources, settings ? &*settings : nullptr, *holder);
        manager = services.resourcesManager;
        gameManager->resourcesManager = manager;
        holder->SetActive(true);
        services.readDataRoot->SetActive(true);
        if (settings) benchmark::DoNotOptimize(resources->Load<Character>(settings->characterPrefab));
        benchmark::DoNotOptimize(ContentTables::LoadBonusTable(*resources));
        benchmark::DoNotOptimize(ContentTables::LoadTalentBands(*resources));
        if (const auto home = ContentTables::LoadHomeMenu(*resources))
            benchmark::DoNotOptimize(ContentTables::LoadSafaris(*resources, home->safaris));
        benchmark::DoNotOptimize(ContentTables::LoadGiftBag(*resources));
        benchmark::DoNotOptimize(ContentTables::LoadStore(*resources));
    }
    ~LoadedGame() { engine.Quit(); }

    engine::Engine engine{3};
    engine::Resources* resources = nullptr;
    ResourcesManager* manager = nullptr;
};

void BM_StartUpLoadOfAllTemplates(benchmark::State& state)
{
    engine::log::SetLevel(engine::log::Level::Warn);
    int monsters = 0;
    for (auto _ : state) {
        auto game = std::make_unique<LoadedGame>();
        state.PauseTiming();  // the teardown is not start-up
        monsters = game->manager->GetNbMonsters();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["species"] = monsters;
}
BENCHMARK(BM_StartUpLoadOfAllTemplates)->Unit(benchmark::kMillisecond)->Iterations(5);

// Instantiates one map (its wild monsters placed by their markers) and bakes its surface, as a new
// level does; the map is destroyed outside the timing.
void BM_InstantiateMapWithNavigationBake(benchmark::State& state)
{
    engine::log::SetLevel(engine::log::Level::Warn);
    // Loaded once for every map and kept for the program's life (no teardown after main).
    static LoadedGame& game = *new LoadedGame();
    const std::string path = state.range(0) >= 0 ? "Maps/Map" + std::to_string(state.range(0)) : "Maps/HomeLand";
    const Map* map = game.resources->Load<Map>(path);
    if (!map) {
        state.SkipWithError("map not loaded");
        return;
    }
    engine::Scene& scene = game.engine.GetScene();
    std::size_t monsters = 0;
    for (auto _ : state) {
        engine::GameObject* instance = scene.Instantiate(*map->GetGameObject());
        state.PauseTiming();
        monsters = instance->GetComponentsInChildren<Monster>().size();
        scene.DestroyImmediate(instance);
        state.ResumeTiming();
    }
    state.SetLabel(path);
    state.counters["monsters"] = static_cast<double>(monsters);
}
BENCHMARK(BM_InstantiateMapWithNavigationBake)->Arg(0)->Arg(6)->Arg(11)->Arg(-1)->Unit(benchmark::kMillisecond);

}  // namespace
