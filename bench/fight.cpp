// A frame of a fight in the real game scene: the main scene built on the shipped content as the
// game starts, a level started on its map, allies released from capture slots by capture cubes and
// as many wild monsters on the current step, all running at one another: 10 against 10 headless
// and drawn, and 5, 20 and 50 a side headless, to show how the frame grows with the fighters. Every
// behaviour, agent, physics body, animator and health bar runs, and the slot bar with the menus.
// The fighters are made too tough to fall while timed, so that every timed frame is a fight; the
// hits landed while timed are counted from the hit points lost.
//
//   bench_fight                                   # headless; drawn with SDL's offscreen EGL driver
//   xvfb-run -a -s "-screen 0 1024x1536x24" bench_fight
//   SPIRITPOD_FIGHT_SHOT=fight.png bench_fight --benchmark_filter=Drawn   # a PNG of the last warm-up frame
//   SPIRITPOD_FIGHT_REFERENCE=old.png ...   # that frame compared with an earlier one, pixel by pixel
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "DrawnFrame.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/app/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/channel/QvCanvas.h"
#include "game/core/Character.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/MainScene.h"
#include "game/core/Map.h"
#include "game/core/Player.h"
#include "game/core/Step.h"
#include "game/core/Steps.h"
#include "game/data/ResourcesManager.h"
#include "game/monsters/CaptureCube.h"
#include "game/monsters/GenerateMonster.h"
#include "game/monsters/Monster.h"
#include "platform/channel_sdk/ChannelSdk.h"
#include "platform/channel_sdk/ChannelSdkOptions.h"
#include "platform/game_utility/GameUtilityManager.h"

namespace {

using engine::Vector3;

constexpr std::uint32_t Seed = 1;
constexpr float FrameTime = 1.0f / 30.0f;
constexpr int DefaultFightersPerSide = 10;
constexpr int SpeciesUsed = 76;  // ids 0..75; beyond them the species repeat
constexpr int WarmUpFrames = 60;
// Hit points of every fighter and damage of every hit: nobody falls in the frames timed, and each
// hit costs exactly one hit point, so the points lost count the hits.
constexpr float Toughness = 1.0e6f;
constexpr float HitDamage = 1.0f;
// Each side stands in rows of five (of ten beyond ten a side), in front of the trainer (who stands
// at the origin facing +Z, the map's first enemy near x 0.7, z 11.8), the fronts 6.5 m apart: ten a
// side are all in the portrait view.
constexpr float AllyFrontZ = 5.0f;
constexpr float EnemyFrontZ = 11.5f;
constexpr float RowSpacing = 1.5f;  // metres between rows and between neighbours in a row
// Levels of a colour channel (of 255) by which a picture may differ from its reference unseen.
constexpr int PixelTolerance = 2;
// Seconds of game time the launch splash may take before the player can start a level.
constexpr float SplashTimeout = 30.0f;

const std::filesystem::path Assets = std::filesystem::path(SPIRITPOD_SOURCE_DIR) / "assets";

enum class Drawing {
    None,          // as `spiritpod --headless`: no renderer at all
    NullBackend,   // the renderer and the UI draw list built, submitted to a back end that draws nothing
    Window,        // the real window and GL context
    WindowEs,      // the real window and an OpenGL ES 3.0 context (--gles)
};

// The index-th place of a side of `perSide` whose front row is at frontZ, `away` the direction of
// its back rows; the first places are the middle of the front row (where the map's own enemy stands).
Vector3 Place(int index, int perSide, float frontZ, float away)
{
    static constexpr float Columns[10] = {0, -1, 1, -2, 2, -3, 3, -4, 4, -5};
    const int perRow = perSide <= 10 ? 5 : 10;
    const int row = index / perRow;
    const float centre = perRow == 10 ? 0.5f : 0.0f;  // ten columns: -5..4 around the middle
    return {(Columns[index % perRow] + centre) * RowSpacing, 0, frontZ + away * static_cast<float>(row) * RowSpacing};
}

// The game as main.cpp starts it (with --mute, a fresh save in memory), then a level in play with
// the two sides facing each other on the current step.
class FightScene {
public:
    FightScene(Drawing drawing, int fightersPerSide) : perSide(fightersPerSide)
    {
        engine::log::SetLevel(engine::log::Level::Warn);
        engine::AppOptions options;
        const bool window = drawing == Drawing::Window || drawing == Drawing::WindowEs;
        options.headless = !window;
        options.gles = drawing == Drawing::WindowEs;
        options.mute = true;
        if (window) bench::ChooseVideoDriver();
        app = std::make_unique<engine::Application>(engine, options);
        if (!app->Init()) {
            error = app->GetError();
            return;
        }
        if (drawing == Drawing::NullBackend)
            engine::Renderer::Install(engine, std::make_unique<engine::NullRenderBackend>());
        engine::EngineServicesOptions serviceOptions;
        serviceOptions.resourceRoot = Assets / "resources";
        serviceOptions.mute = true;
        if (!services.Install(engine, app.get(), serviceOptions)) {
            error = services.GetError();
            return;
        }
        platform::ChannelSdk::Install(engine, platform::ChannelSdkOptions{}.Resolve(Assets / "channel.json"));
        platform::GameUtilityManager::Install(engine);
        parts = MainScene::Build(engine);
        // From level 2 on wild monsters run at their foes (level 1 is the standing tutorial fight).
        parts.dataManager->NextLevel();
        Frames(2);  // the first frame enters Home and builds the level's map; the second starts it
        if (!parts.game->map || !parts.game->map->steps || !parts.game->map->steps->step()) {
            error = "the level's map was not built";
            return;
        }
        // A level starts from the home menu, once the launch splash has gone.
        for (int frame = 0; !QvCanvas::IsLoadingSceneFinish; ++frame) {
            if (frame * FrameTime > SplashTimeout) {
                error = "the launch splash did not finish";
                return;
            }
            Frame();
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

    ~FightScene() { engine.Quit(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) Frame();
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

    // Empty when the fight was set up; otherwise what went wrong.
    std::string error;
    const int perSide;

    engine::Engine engine{Seed};
    std::unique_ptr<engine::Application> app;
    engine::EngineServices services;
    MainScene::Parts parts;
    std::vector<engine::Ref<Monster>> allies;
    double realtime = 0;

private:
    // The step's own wild monsters stay; markers like the map's own place the rest in two rows.
    void PlaceEnemies()
    {
        engine::GameObject* step = parts.game->map->steps->step()->GetGameObject();
        const int present = static_cast<int>(parts.game->map->GetStepMonsters().size());
        for (int i = present; i < perSide; ++i) {
            engine::GameObject* marker = step->CreateChild("Marker");
            marker->SetActive(false);  // the species is set before the marker wakes, as in a map template
            marker->GetTransform().SetLocalPosition(Place(i, perSide, EnemyFrontZ, 1));
            marker->GetTransform().SetLocalRotation(engine::math::FromEuler({0, 180, 0}));  // facing the trainer
            marker->AddComponent<GenerateMonster>()->id = (10 + i) % SpeciesUsed;
            marker->SetActive(true);  // places the monster and destroys the marker
        }
        // What the step does on its first frame for its own monsters.
        for (Monster* monster : parts.game->map->GetStepMonsters()) monster->isEnemy = true;
    }

    // A slot for each ally, holding a species of its own, each monster released by a capture cube
    // opened on the ground in front of the trainer, as a thrown cube does when it lands.
    void ReleaseAllies()
    {
        CaptureManager& captures = *parts.captureManager;
        const ResourcesManager* resources = parts.resourcesManager;
        const engine::GameObject* cubeTemplate =
            parts.player->character ? parts.player->character->pfCaptureCube.Get() : nullptr;
        if (!resources || !cubeTemplate) {
            error = "no monster templates or no capture cube";
            return;
        }
        engine::GameObject* mapObject = parts.game->map->GetGameObject();
        for (int i = 0; i < perSide; ++i) {
            const std::shared_ptr<Capture> slot = captures.AddCapture(i % SpeciesUsed);
            parts.menuAllCaptures->AddCaptureButton(slot);
            engine::GameObject* object = engine.GetScene().Instantiate(
                *cubeTemplate, Place(i, perSide, AllyFrontZ, -1), engine::Quaternion(1, 0, 0, 0), mapObject);
            auto* cube = object->GetComponent<CaptureCube>();
            cube->SetCaptureId(slot->Id);
            cube->SetMonsterToSpawn(resources->GetMonster(slot->MonsterId), slot->Id);
            cube->SpawnMonster();
            if (Monster* ally = captures.GetInitialMonster(slot->Id)) allies.emplace_back(ally);
        }
        if (static_cast<int>(allies.size()) != perSide) error = "not every ally was released";
    }
};

// How far two pictures of one size differ: the pixels whose red, green or blue differ by more
// than `tolerance`, and the largest difference of a channel. False when one does not load.
struct PictureDifference {
    double pixels = 0;
    int largest = 0;
};
bool ComparePictures(const char* a, const char* b, int tolerance, PictureDifference& difference)
{
    int widthA = 0, heightA = 0, widthB = 0, heightB = 0, channels = 0;
    stbi_uc* pixelsA = stbi_load(a, &widthA, &heightA, &channels, 4);
    stbi_uc* pixelsB = stbi_load(b, &widthB, &heightB, &channels, 4);
    const bool comparable = pixelsA && pixelsB && widthA == widthB && heightA == heightB;
    if (comparable) {
        for (std::size_t p = 0; p < static_cast<std::size_t>(widthA) * heightA; ++p) {
            int worst = 0;
            for (std::size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(pixelsA[p * 4 + c] - pixelsB[p * 4 + c]));
            difference.largest = std::max(difference.largest, worst);
            if (worst > tolerance) ++difference.pixels;
        }
    }
    stbi_image_free(pixelsA);
    stbi_image_free(pixelsB);
    return comparable;
}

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
    else if (standing != 2 * fight.perSide)
        state.SkipWithError("a fighter fell or went missing while timed");
    else if (fight.parts.game->state() != Game::States::Playing)
        state.SkipWithError("the level left Playing while timed");
}

void BM_FightFrameHeadless(benchmark::State& state)
{
    FightScene fight(state.range(1) ? Drawing::NullBackend : Drawing::None, static_cast<int>(state.range(0)));
    if (!fight.error.empty()) {
        state.SkipWithError(fight.error.c_str());
        return;
    }
    fight.Frames(WarmUpFrames);
    const std::vector<float> hitPointsBefore = fight.HitPoints();
    std::vector<double> frames;
    for (auto _ : state) {
        const double seconds = bench::SecondsOf([&] { fight.Frame(); });
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
    }
    ReportFight(state, fight, hitPointsBefore, frames);
    state.counters["fighters"] = 2 * fight.perSide;
    state.SetLabel(state.range(1) ? "renderer on a null back end" : "no renderer (--headless)");
}
// 900 frames: 30 s of play, the same frames in every run. 10 a side with and without the renderer;
// 5, 20 and 50 a side as `--headless`.
BENCHMARK(BM_FightFrameHeadless)
    ->ArgNames({"per_side", "null_renderer"})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({5, 0})
    ->Args({20, 0})
    ->Args({50, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(900);

void BM_FightFrameDrawn(benchmark::State& state)
{
    const bool gles = state.range(0) != 0;
    FightScene fight(gles ? Drawing::WindowEs : Drawing::Window, DefaultFightersPerSide);
    if (!fight.error.empty()) {
        state.SkipWithError(fight.error.c_str());
        return;
    }
    if (gles && !fight.app->IsGles()) {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    fight.Frames(WarmUpFrames - 1);  // uploads of meshes, textures and glyphs included
    // The same frame of the same seeded fight in every run: a picture to compare renderers by.
    const char* reference = std::getenv("SPIRITPOD_FIGHT_REFERENCE");
    const char* shotPath = std::getenv("SPIRITPOD_FIGHT_SHOT");
    const std::string shot = shotPath ? shotPath : reference ? "fight-frame.png" : "";
    if (!shot.empty()) fight.app->GetRenderer()->RequestScreenshot(shot);
    fight.Frame();
    if (!fight.app->GetRenderer()->FlushScreenshots()) {
        state.SkipWithError("the screenshot could not be written");
        return;
    }
    PictureDifference difference;
    if (reference && !ComparePictures(reference, shot.c_str(), PixelTolerance, difference)) {
        state.SkipWithError("the reference picture does not load or is not of the frame's size");
        return;
    }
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
    if (reference) {
        state.counters["px_differing"] = difference.pixels;  // beyond PixelTolerance in a channel
        state.counters["px_largest"] = difference.largest;
    }
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["draws"] = stats.drawCalls;
    state.counters["items"] = stats.drawItems;
    state.counters["ui_draws"] = stats.overlayCommands;
    state.SetLabel(std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + ", " +
                   reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
// 300 frames: 10 s of play; desktop GL, then OpenGL ES 3.0 in the same run.
BENCHMARK(BM_FightFrameDrawn)->ArgName("gles")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
