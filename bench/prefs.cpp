// The preference store's cost per frame: one write and its end-of-frame commit, a frame of 100
// writes, and a frame without writes (against an engine without the store). Budgets: median one
// write + commit <= 50 us, 100 writes <= 2 ms, a frame without writes costs the store nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;
constexpr float FrameTime = 1.0f / 30.0f;

// An engine with a store on a fresh file in a temporary directory, removed afterwards.
class StoreFixture {
public:
    StoreFixture()
    {
        std::string pattern = (fs::temp_directory_path() / "spiritpod-bench-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        _dir = pattern;
        store = &engine::PrefStore::Install(engine, _dir / engine::PrefStore::DefaultFileName);
        if (!store->IsPersistent()) std::abort();
    }
    ~StoreFixture()
    {
        engine.Quit();
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }

    engine::Engine engine;
    engine::PrefStore* store;

private:
    fs::path _dir;
};

// Times each iteration on its own so that the median and the 99th percentile can be reported
// next to Google Benchmark's mean (which checkpoints of the write-ahead log pull up).
class IterationTimes {
public:
    void Start() { _start = std::chrono::steady_clock::now(); }
    void Stop() { _samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - _start).count()); }
    void Report(benchmark::State& state)
    {
        if (_samples.empty()) return;
        std::sort(_samples.begin(), _samples.end());
        state.counters["median_us"] = _samples[_samples.size() / 2];
        state.counters["p99_us"] = _samples[_samples.size() * 99 / 100];
    }

private:
    std::chrono::steady_clock::time_point _start;
    std::vector<double> _samples;
};

void BM_PrefOneWriteAndCommit(benchmark::State& state)
{
    StoreFixture f;
    IterationTimes times;
    int value = 0;
    for (auto _ : state) {
        times.Start();
        f.store->SetInt("LEVEL1", ++value);
        f.engine.Frame(FrameTime, 0.0);
        times.Stop();
    }
    times.Report(state);
}
BENCHMARK(BM_PrefOneWriteAndCommit);

void BM_Pref100WritesInOneFrame(benchmark::State& state)
{
    StoreFixture f;
    std::vector<std::string> keys;
    for (int k = 0; k < 100; ++k) keys.push_back("AchivementItemCount_" + std::to_string(k));
    IterationTimes times;
    int value = 0;
    for (auto _ : state) {
        times.Start();
        ++value;
        for (const std::string& key : keys) f.store->SetInt(key, value);
        f.engine.Frame(FrameTime, 0.0);
        times.Stop();
    }
    times.Report(state);
}
BENCHMARK(BM_Pref100WritesInOneFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameWithoutPrefWrites(benchmark::State& state)
{
    StoreFixture f;
    f.store->SetInt("LEVEL1", 1);
    f.engine.Frame(FrameTime, 0.0);
    for (auto _ : state) f.engine.Frame(FrameTime, 0.0);
}
BENCHMARK(BM_FrameWithoutPrefWrites);

// The same empty frame of an engine without the store: the difference is the store's share.
void BM_FrameWithoutStore(benchmark::State& state)
{
    engine::Engine e;
    for (auto _ : state) e.Frame(FrameTime, 0.0);
}
BENCHMARK(BM_FrameWithoutStore);

}  // namespace
