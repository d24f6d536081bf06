// Frames of the special maps in the real game scene (the main scene on the shipped content, as the
// game starts):
// - a stadium round thrown and released, drawn: level 5 played from its start, untimed up to the
//   first round's throw (the trainer's opening and the camera's shots), then every frame timed from
//   the cubes in the trainer's hand until a second after its monsters have landed, with the release
//   bursts and the monsters' first steps. What counts is the slowest frame.
// - a safari run, headless: the forest safari opened from its home-screen button, started, and
//   300 frames of its ten roaming monsters timed after a second of warm-up.
//
//   bench_venues                             # drawn with SDL's offscreen EGL driver
//   xvfb-run -a -s "-screen 0 1024x1536x24" bench_venues
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "ShippedScene.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/core/Game.h"
#include "game/core/Map.h"
#include "game/core/MenuHome.h"
#include "game/monsters/BSafari.h"
#include "game/monsters/EnemyTrainer.h"
#include "game/monsters/Monster.h"
#include "game/monsters/Safari.h"
#include "game/monsters/Stadium.h"

namespace {

using bench::Drawing;
using bench::ShippedScene;

constexpr int StadiumLevel = 5;
constexpr float ThrowSeconds = EnemyTrainer::CubeHoldTime + EnemyTrainer::CubeFlightTime;
constexpr float AfterLanding = 1.0f;  // seconds timed after the monsters have landed
constexpr float OpeningTimeout = 15.0f;

void ReportFrames(benchmark::State& state, std::vector<double> frames)
{
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = bench::Median(frames) * 1e3;
    state.counters["p90_ms"] = frames.empty() ? 0 : frames[frames.size() * 9 / 10] * 1e3;
    state.counters["max_ms"] = frames.empty() ? 0 : frames.back() * 1e3;
    state.counters["frames"] = static_cast<double>(frames.size());
}

void BM_StadiumRoundDrawn(benchmark::State& state)
{
    ShippedScene scene(Drawing::Window, StadiumLevel);
    if (!scene.error.empty()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    auto* stadium = dynamic_cast<Stadium*>(scene.parts.game->map.Get());
    EnemyTrainer* trainer = stadium ? stadium->GetTrainer() : nullptr;
    if (!trainer) {
        state.SkipWithError("level 5 is not a stadium with its trainer");
        return;
    }
    bool thrown = false;
    trainer->onNextRound.AddListener([&] { thrown = true; });
    scene.parts.game->SetState(Game::States::Playing);
    for (int frame = 0; !thrown; ++frame) {
        if (frame * ShippedScene::FrameTime > OpeningTimeout) {
            state.SkipWithError("the first round was never thrown");
            return;
        }
        scene.Frame();
    }
    glFinish();  // the untimed frames' drawing is not counted in the first timed one
    const int frames = static_cast<int>((ThrowSeconds + AfterLanding) / ShippedScene::FrameTime);
    std::vector<double> timed;
    for (auto _ : state) {
        for (int i = 0; i < frames; ++i) timed.push_back(scene.DrawnFrame());
        state.SetIterationTime(*std::max_element(timed.end() - frames, timed.end()));
    }
    const std::size_t landed = trainer->tMonstersTeam->GetComponentsInChildren<Monster>().size();
    state.counters["landed"] = static_cast<double>(landed);
    ReportFrames(state, timed);
    const auto& stats = scene.app->GetRenderer()->GetLastFrameStats();
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    if (landed != trainer->rounds[0].monstersTeam.size()) state.SkipWithError("the round's monsters did not all land");
}
// One round: its throw and release, every frame drawn. The iteration's time is its slowest frame.
BENCHMARK(BM_StadiumRoundDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SafariFrameHeadless(benchmark::State& state)
{
    ShippedScene scene(Drawing::None, 2);
    if (!scene.error.empty()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    const MenuHome& home = *scene.parts.game->menuHome;
    if (home.bSafaris.empty() || !home.bSafaris[0]) {
        state.SkipWithError("no safari button");
        return;
    }
    home.bSafaris[0]->GoToSafari();
    scene.Frames(2);  // the safari's first frame spawns its monsters
    scene.parts.game->SetState(Game::States::Playing);
    scene.Frames(30);
    std::vector<Monster*> hunted = scene.parts.game->map->GetStepMonsters();
    std::vector<engine::Vector3> before;
    for (const Monster* monster : hunted) before.push_back(monster->GetTransform().GetPosition());
    std::vector<double> frames;
    for (auto _ : state) {
        const double seconds = bench::SecondsOf([&] { scene.Frame(); });
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
    }
    int moved = 0;
    hunted = scene.parts.game->map->GetStepMonsters();
    for (std::size_t i = 0; i < hunted.size() && i < before.size(); ++i)
        if (glm::distance(hunted[i]->GetTransform().GetPosition(), before[i]) > 0.5f) ++moved;
    state.counters["monsters"] = static_cast<double>(hunted.size());
    state.counters["moved"] = moved;
    ReportFrames(state, frames);
    if (hunted.size() != static_cast<std::size_t>(Safari::SpawnCount))
        state.SkipWithError("the safari does not hold its ten monsters");
    else if (scene.parts.game->state() != Game::States::Playing)
        state.SkipWithError("the run ended while timed");
    else if (moved == 0)
        state.SkipWithError("no monster roamed");
}
// 300 frames: 10 s of the 20 s run.
BENCHMARK(BM_SafariFrameHeadless)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
