// A frame of a 10-against-10 fight in the real game scene: the main scene built on the shipped
// content as the game starts, a level started on its map, ten allies released from capture slots
// by capture cubes and ten wild monsters on the current step, all running at one another. Every
// behaviour, agent, physics body, animator and health bar runs, and the slot bar with the menus.
// The fighters are made too tough to fall while timed, so that every timed frame is a fight; the
// hits landed while timed are counted from the hit points lost.
//
//   bench_fight                                   # headless; drawn with SDL's offscreen EGL driver
//   xvfb-run -a -s "-screen 0 1024x1536x24" bench_fight
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ShippedScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/core/Character.h"
#include "game/core/Game.h"
#include "game/core/Map.h"
#include "game/core/Player.h"
#include "game/core/Step.h"
#include "game/core/Steps.h"
#include "game/monsters/CaptureCube.h"
#include "game/monsters/GenerateMonster.h"
#include "game/monsters/Monster.h"
#include "game/monsters/MonsterLinks.h"

namespace {

using engine::Vector3;

constexpr int FightersPerSide = 10;
constexpr int WarmUpFrames = 60;
// Hit points of every fighter and damage of every hit: nobody falls in the frames timed, and each
// hit costs exactly one hit point, so the points lost count the hits.
constexpr float Toughness = 1.0e6f;
constexpr float HitDamage = 1.0f;
// Each side stands in two rows of five, in front of the trainer (who stands at the origin facing
// +Z, the map's first enemy near x 0.7, z 11.8), the fronts 6.5 m apart: all in the portrait view.
constexpr float AllyFrontZ = 5.0f;
constexpr float EnemyFrontZ = 11.5f;
constexpr float RowSpacing = 1.5f;  // metres between rows and between neighbours in a row
constexpr int PerRow = 5;

using bench::Drawing;

// The index-th place of a side whose front row is at frontZ, `away` the direction of its back row;
// the first places are the middle of the front row (where the map's own enemy stands).
Vector3 Place(int index, float frontZ, float away)
{
    static constexpr float Columns[PerRow] = {0, -1, 1, -2, 2};
    const int row = index / PerRow;
    return {Columns[index % PerRow] * RowSpacing, 0, frontZ + away * static_cast<float>(row) * RowSpacing};
}

// The game at level 2 (from level 2 on wild monsters run at their foes; level 1 is the standing
// tutorial fight), then a level in play with the two sides facing each other on the current step.
class FightScene : public bench::ShippedScene {
public:
    explicit FightScene(Drawing drawing) : ShippedScene(drawing, 2)
    {
        if (!error.empty()) return;
        if (!parts.game->map || !parts.game->map->steps || !parts.game->map->steps->step()) {
            error = "the level's map was not built";
            return;
        }
        PlaceEnemies();
        parts.game->SetState(Game::States::Playing);  // wakes the step's monsters
        ReleaseAllies();
        if (!error.empty()) return;
        for (Monster* fighter : Fighters()) {
            fighter->maxHp = fighter->hp = Toughness;
            fighter->damages = HitDamage;
        }
    }

    std::vector<Monster*> Fighters() const
    {
        std::vector<Monster*> fighters = parts.game->map->GetStepMonsters();
        for (const engine::Ref<Monster>& ally : allies)
            if (ally) fighters.push_back(ally.Get());
        return fighters;
    }
    // Each fighter's hit points, in Fighters() order (the step's monsters, then the allies).
    std::vector<float> HitPoints() const
    {
        std::vector<float> points;
        for (const Monster* fighter : Fighters()) points.push_back(fighter->hp);
        return points;
    }

    std::vector<engine::Ref<Monster>> allies;

private:
    // The step's own wild monsters stay; markers like the map's own place the rest in two rows.
    void PlaceEnemies()
    {
        engine::GameObject* step = parts.game->map->steps->step()->GetGameObject();
        const int present = static_cast<int>(parts.game->map->GetStepMonsters().size());
        for (int i = present; i < FightersPerSide; ++i) {
            engine::GameObject* marker = step->CreateChild("Marker");
            marker->SetActive(false);  // the species is set before the marker wakes, as in a map template
            marker->GetTransform().SetLocalPosition(Place(i, EnemyFrontZ, 1));
            marker->GetTransform().SetLocalRotation(engine::math::FromEuler({0, 180, 0}));  // facing the trainer
            marker->AddComponent<GenerateMonster>()->id = 10 + i;
            marker->SetActive(true);  // places the monster and destroys the marker
        }
        // What the step does on its first frame for its own monsters.
        for (Monster* monster : parts.game->map->GetStepMonsters()) monster->isEnemy = true;
    }

    // Ten slots holding ten species, each monster released by a capture cube opened on the
    // ground in front of the trainer, as a thrown cube does when it lands.
    void ReleaseAllies()
    {
        CaptureManager& captures = *parts.captureManager;
        const MonsterLinks* links = MonsterLinks::Find(&engine.GetScene());
        const engine::GameObject* cubeTemplate =
            parts.player->character ? parts.player->character->pfCaptureCube.Get() : nullptr;
        if (!links || !cubeTemplate) {
            error = "no monster templates or no capture cube";
            return;
        }
        engine::GameObject* mapObject = parts.game->map->GetGameObject();
        for (int i = 0; i < FightersPerSide; ++i) {
            const std::shared_ptr<Capture> slot = captures.AddCapture(i);
            parts.menuAllCaptures->AddCaptureButton(slot);
            engine::GameObject* object = engine.GetScene().Instantiate(
                *cubeTemplate, Place(i, AllyFrontZ, -1), engine::Quaternion(1, 0, 0, 0), mapObject);
            auto* cube = object->GetComponent<CaptureCube>();
            cube->SetCaptureId(slot->Id);
            cube->SetMonsterToSpawn(links->GetMonster(slot->MonsterId), slot->Id);
            cube->SpawnMonster();
            if (Monster* ally = captures.GetInitialMonster(slot->Id)) allies.emplace_back(ally);
        }
        if (static_cast<int>(allies.size()) != FightersPerSide) error = "not every ally was released";
    }
};

// The fight's outcome over the timed frames, as counters; an error when nobody was hit.
void ReportFight(benchmark::State& state, const FightScene& fight, const std::vector<float>& hitPointsBefore,
                 const std::vector<double>& frames)
{
    int standing = 0;
    for (const Monster* fighter : fight.Fighters())
        if (fighter->isAlive()) ++standing;
    const std::vector<float> hitPointsAfter = fight.HitPoints();
    double hits = 0;
    int wounded = 0;  // fighters hit at least once
    if (hitPointsAfter.size() == hitPointsBefore.size()) {
        for (std::size_t i = 0; i < hitPointsAfter.size(); ++i) {
            hits += (hitPointsBefore[i] - hitPointsAfter[i]) / HitDamage;
            if (hitPointsAfter[i] < hitPointsBefore[i]) ++wounded;
        }
    }
    state.counters["hits"] = hits;
    state.counters["wounded"] = wounded;
    state.counters["standing"] = standing;
    state.counters["median_ms"] = bench::Median(frames) * 1e3;
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    state.counters["p90_ms"] = sorted.empty() ? 0 : sorted[sorted.size() * 9 / 10] * 1e3;
    if (hits <= 0)
        state.SkipWithError("no hit landed while timed: no fight took place");
    else if (standing != 2 * FightersPerSide)
        state.SkipWithError("a fighter fell or went missing while timed");
    else if (fight.parts.game->state() != Game::States::Playing)
        state.SkipWithError("the level left Playing while timed");
}

void BM_FightFrameHeadless(benchmark::State& state)
{
    FightScene fight(state.range(0) ? Drawing::NullBackend : Drawing::None);
    if (!fight.error.empty()) {
        state.SkipWithError(fight.error.c_str());
        return;
    }
    fight.Frames(WarmUpFrames);
    const std::vector<float> hitPointsBefore = fight.HitPoints();
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        fight.Frame();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
    }
    ReportFight(state, fight, hitPointsBefore, frames);
    state.SetLabel(state.range(0) ? "renderer on a null back end" : "no renderer (--headless)");
}
// 900 frames: 30 s of play, the same frames in every run.
BENCHMARK(BM_FightFrameHeadless)
    ->ArgName("null_renderer")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(900);

void BM_FightFrameDrawn(benchmark::State& state)
{
    FightScene fight(Drawing::Window);
    if (!fight.error.empty()) {
        state.SkipWithError(fight.error.c_str());
        return;
    }
    fight.Frames(WarmUpFrames);  // uploads of meshes, textures and glyphs included
    glFinish();
    const std::vector<float> hitPointsBefore = fight.HitPoints();
    std::vector<double> frames;
    for (auto _ : state) {
        const double seconds = fight.DrawnFrame();
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
    }
    ReportFight(state, fight, hitPointsBefore, frames);
    const auto& stats = fight.app->GetRenderer()->GetLastFrameStats();
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["draws"] = stats.drawItems;
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
// 300 frames: 10 s of play.
BENCHMARK(BM_FightFrameDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
