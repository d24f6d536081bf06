// The capture slots' save: one change of a collection of 200 slots writes the whole list (JSON of
// 200 records) to the preference store, and the frame's commit makes it durable in the SQLite file.
// Budget: a save of 200 capture records at most 1 ms (median).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "game/capture/CaptureManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"

namespace {

namespace fs = std::filesystem;
constexpr int Slots = 200;

// An engine with a file-backed store holding 200 saved slots (half with a monster, named, some
// working) and the GameManager, DataManager and CaptureManager of the main scene.
class CaptureFixture {
public:
    CaptureFixture()
    {
        std::string pattern = (fs::temp_directory_path() / "spiritpod-bench-capture-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        _dir = pattern;
        store = &engine::PrefStore::Install(engine, _dir / engine::PrefStore::DefaultFileName);
        if (!store->IsPersistent()) std::abort();

        std::vector<Capture> saved;
        for (int id = 1; id <= Slots; ++id) {
            Capture slot(id, id);
            if (id % 2 == 0) {
                slot = Capture(id, id, id % 76);
                slot.MonsterTalent = id % 100;
                slot.Level = 1 + id % 9;
                slot.Hunger = id % 12;
                slot.CustomName = "精灵" + std::to_string(id);
                if (id % 10 == 0) slot.WorkingType = WorkingType::Food;
            }
            saved.push_back(slot);
        }
        store->SetString("CAPTURES1", nlohmann::ordered_json(saved).dump());
        store->Save();

        NVBehaviour::HasInit = false;
        engine::GameObject* main = engine.GetScene().CreateGameObject("Main");
        main->SetActive(false);
        auto* manager = main->AddComponent<GameManager>();
        manager->dataManager = main->CreateChild("DataManager")->AddComponent<DataManager>();
        captures = main->CreateChild("CaptureManager")->AddComponent<CaptureManager>();
        manager->captureManager = captures;
        main->SetActive(true);
        if (captures->CaptureCount() != Slots) std::abort();
    }
    ~CaptureFixture()
    {
        engine.Quit();
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }

    engine::Engine engine;
    engine::PrefStore* store = nullptr;
    CaptureManager* captures = nullptr;

private:
    fs::path _dir;
};

// One rule change on a slot (favor up, then down, so that every save writes a new value), then
// the frame's commit to the file.
void BM_SaveOf200CaptureRecords(benchmark::State& state)
{
    CaptureFixture fixture;
    std::vector<double> samples;
    int step = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int id = 1 + step % Slots;
        if (step++ % 2 == 0)
            fixture.captures->AddMonsterFavor(id, 1);
        else
            fixture.captures->ConsumeMonsterFavor(id);
        fixture.store->Save();
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(samples.begin(), samples.end());
    state.counters["median_us"] = samples[samples.size() / 2];
    state.counters["p99_us"] = samples[samples.size() * 99 / 100];
}
BENCHMARK(BM_SaveOf200CaptureRecords)->Unit(benchmark::kMicrosecond);

// The same save without the commit: the serialisation of the list and its write into the store.
void BM_SerialiseOf200CaptureRecords(benchmark::State& state)
{
    CaptureFixture fixture;
    int step = 0;
    for (auto _ : state) {
        const int id = 1 + step % Slots;
        if (step++ % 2 == 0)
            fixture.captures->AddMonsterFavor(id, 1);
        else
            fixture.captures->ConsumeMonsterFavor(id);
    }
    fixture.store->Save();
}
BENCHMARK(BM_SerialiseOf200CaptureRecords)->Unit(benchmark::kMicrosecond);

}  // namespace
