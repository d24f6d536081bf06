// The reward features' costs:
// - one gashapon draw in the real game scene (the main scene built on the shipped content as the
//   game starts, its prefs in a file): the weighted pick from the shipped table, the grant through
//   the reward bridge (a monster's slot with its collection button, an empty slot, or a consumable)
//   and the save committed to the file;
// - opening the codex in the same scene, headless: the tap's work and the frame that shows it (the
//   three panels of the carousel filled from the 76 species' records, their pictures, the dots, the
//   layout); its pages are cut at the game's first frame, before. The first opening (the pictures
//   decoded then) is timed apart from the later ones;
// - the frames drawn at 624 x 1344 while the player swipes the codex page after page (a finger
//   across 70 % of the carousel in 12 frames, the page sliding the rest of its way, 10 swipes): the
//   slowest frame;
// - one frame of a 2D skeleton of 100 bones and 100 slots with one animation keying every bone: the
//   animation update and the build of the UI draw list that draws it.
//
//   bench_rewards --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "ShippedScene.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/anim2d/SkeletonData.h"
#include "engine/anim2d/SkeletonGraphic.h"
#include "engine/app/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/capture/CaptureManager.h"
#include "game/channel/QvCanvas.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/MainScene.h"
#include "game/core/MenuHome.h"
#include "game/rewards/Gashapon.h"
#include "game/rewards/MenuDrawing.h"
#include "game/widgets/CustomScrollRect.h"
#include "platform/channel_sdk/ChannelSdk.h"
#include "platform/channel_sdk/ChannelSdkOptions.h"
#include "platform/game_utility/GameUtilityManager.h"

namespace {

namespace fs = std::filesystem;
const fs::path Assets = fs::path(SPIRITPOD_SOURCE_DIR) / "assets";

class GashaponScene {
public:
    GashaponScene()
    {
        engine::log::SetLevel(engine::log::Level::Warn);
        _dir = fs::temp_directory_path() / ("spiritpod-bench-rewards-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        engine::EngineServicesOptions options;
        options.resourceRoot = Assets / "resources";
        options.prefsFile = _dir / "prefs.db";
        options.mute = true;
        options.manualClock = true;
        if (!services.Install(engine, nullptr, options)) std::abort();
        platform::ChannelSdk::Install(engine, platform::ChannelSdkOptions{}.Resolve(Assets / "channel.json"));
        platform::GameUtilityManager::Install(engine);
        parts = MainScene::Build(engine);
        parts.dataManager->NextLevel();  // level 2: the home menu's gashapon is there
        for (int frame = 0; frame < 400 && !QvCanvas::IsLoadingSceneFinish; ++frame) Frames(1);
        menu = static_cast<Gashapon*>(parts.game->gashapon.Get());
        menu->Display();
        Frames(1);
        store = engine.GetContext().Get<engine::PrefStore>();
        store->Save();
    }
    ~GashaponScene()
    {
        engine.Quit();
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i, time += 1.0 / 30.0) engine.Frame(1.0f / 30.0f, time);
    }

    engine::Engine engine{1};
    engine::EngineServices services;
    MainScene::Parts parts;
    Gashapon* menu = nullptr;
    engine::PrefStore* store = nullptr;
    double time = 0;

private:
    fs::path _dir;
};

// One draw and its commit; the slots it adds stay (a collection that grows as a player's does).
void BM_GashaponDraw(benchmark::State& state)
{
    GashaponScene scene;
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!scene.menu->Reward()) std::abort();
        scene.store->Save();
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(samples.begin(), samples.end());
    state.counters["median_us"] = samples[samples.size() / 2];
    state.counters["p90_us"] = samples[samples.size() * 9 / 10];
    state.counters["max_us"] = samples.back();
    state.counters["slots"] = scene.parts.captureManager->CaptureCount();
}
BENCHMARK(BM_GashaponDraw)->Unit(benchmark::kMicrosecond)->Iterations(300);

// Opens the codex and runs the frame that shows it, `count` times, the codex closed after each
// (untimed); the samples in microseconds.
std::vector<double> OpenCodex(GashaponScene& scene, int count)
{
    MenuDrawing* codex = scene.parts.game->menuDrawing.Get();
    if (!codex || !codex->IsInitialized()) std::abort();
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        codex->Display();
        scene.Frames(1);
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (!codex->IsDisplayed()) std::abort();
        codex->Hide();
        scene.Frames(1);
    }
    return samples;
}

void BM_OpenCodex(benchmark::State& state)
{
    GashaponScene scene;
    scene.menu->Hide();
    scene.Frames(1);
    std::vector<double> samples;
    for (auto _ : state) samples.push_back(OpenCodex(scene, 1).front());
    const double first = samples.front();
    std::vector<double> later(samples.begin() + 1, samples.end());
    std::sort(later.begin(), later.end());
    state.counters["first_ms"] = first / 1000;
    state.counters["median_ms"] = later[later.size() / 2] / 1000;
    state.counters["max_later_ms"] = later.back() / 1000;
    state.counters["species"] = static_cast<double>(scene.parts.game->menuDrawing->DicTotalScrollRectDatas.size());
}
BENCHMARK(BM_OpenCodex)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_CodexSwipeDrawn(benchmark::State& state)
{
    bench::ShippedScene scene(bench::Drawing::Window, 2);
    if (!scene.error.empty()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    // The sign-in panel opens by itself at home, over the codex: waited for and closed first.
    scene.Frames(static_cast<int>(MenuHome::SignInDelay * 30) + 10);
    engine::UISystem& ui = *scene.engine.GetContext().Get<engine::UISystem>();
    if (engine::GameObject* signIn = ui.Find("SignInPanel")) signIn->SetActive(false);
    MenuDrawing* codex = scene.parts.game->menuDrawing.Get();
    codex->Display();
    scene.Frames(10);
    const engine::Rect view = engine::RectTransform::Of(*codex->scrollRect->GetGameObject())->GetScreenRect();
    engine::Input& input = *scene.engine.GetContext().Get<engine::Input>();
    constexpr int MoveFrames = 12, SlideFrames = 12, Swipes = 10;
    std::vector<double> frames;
    int turned = 0;
    for (auto _ : state) {
        frames.clear();
        const int before = turned;
        const auto counter = codex->scrollRect->ChangePageHandler.AddListener([&turned](int) { ++turned; });
        for (int swipe = 0; swipe < Swipes; ++swipe) {
            const float y = view.Center().y;
            const float from = view.x + view.width * 0.85f, to = view.x + view.width * 0.15f;
            input.PushPointerDown(engine::MouseFingerId, {from, y});
            frames.push_back(scene.DrawnFrame());
            for (int i = 1; i <= MoveFrames; ++i) {
                input.PushPointerMove(engine::MouseFingerId, {from + (to - from) * i / MoveFrames, y});
                frames.push_back(scene.DrawnFrame());
            }
            input.PushPointerUp(engine::MouseFingerId, {to, y});
            for (int i = 0; i < SlideFrames; ++i) frames.push_back(scene.DrawnFrame());
        }
        codex->scrollRect->ChangePageHandler.RemoveListener(counter);
        if (turned - before != Swipes) {
            state.SkipWithError("a swipe did not turn the page");
            return;
        }
        state.SetIterationTime(std::accumulate(frames.begin(), frames.end(), 0.0));
    }
    state.counters["max_ms"] = *std::max_element(frames.begin(), frames.end()) * 1000;
    state.counters["median_ms"] = bench::Median(frames) * 1000;
}
BENCHMARK(BM_CodexSwipeDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A tree of 100 bones (ten arms of ten), one flat-colour slot on each, one animation turning every
// bone and fading every slot.
std::shared_ptr<engine::SkeletonData> HundredBones()
{
    auto data = std::make_shared<engine::SkeletonData>();
    data->name = "Bench";
    data->bounds = {-500, -500, 1000, 1000};
    engine::SkeletonAnimation animation;
    animation.name = "wave";
    animation.duration = 2;
    for (int i = 0; i < 100; ++i) {
        engine::BoneData bone;
        bone.name = "bone" + std::to_string(i);
        bone.parent = i % 10 == 0 ? -1 : i - 1;
        bone.position = i % 10 == 0 ? engine::Vector2{0, 0} : engine::Vector2{40, 0};
        bone.rotation = i % 10 == 0 ? 36.0f * static_cast<float>(i / 10) : 0.0f;
        data->bones.push_back(bone);
        engine::SlotData slot;
        slot.name = bone.name;
        slot.bone = i;
        slot.attachment = 0;
        slot.attachments.push_back({"square", nullptr, {0, 0}, 0, {30, 30}, engine::Color::White()});
        data->slots.push_back(slot);
        engine::SkeletonTimeline turn;
        turn.kind = engine::SkeletonTimeline::Kind::Rotate;
        turn.target = i;
        turn.keys = {{0, {0, 0, 0, 0}, {false, engine::Ease::InOutSine}},
                     {1, {20, 0, 0, 0}, {false, engine::Ease::InOutSine}},
                     {2, {0, 0, 0, 0}, {}}};
        animation.timelines.push_back(turn);
        engine::SkeletonTimeline fade;
        fade.kind = engine::SkeletonTimeline::Kind::Color;
        fade.target = i;
        fade.keys = {{0, {1, 1, 1, 1}, {}}, {2, {1, 0.5f, 0.5f, 0.5f}, {}}};
        animation.timelines.push_back(fade);
    }
    data->animations.push_back(std::move(animation));
    return data;
}

void BM_Skeleton100BonesFrame(benchmark::State& state)
{
    engine::Engine engine{1};
    engine::UISystem& ui = engine::UISystem::Install(engine);
    engine::GameObject* canvas = engine.GetScene().CreateGameObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* object = canvas->CreateChild("Skeleton");
    object->AddComponent<engine::RectTransform>()->sizeDelta = {1000, 1000};
    auto* graphic = object->AddComponent<engine::SkeletonGraphic>();
    graphic->skeletonData = HundredBones();
    graphic->startingAnimation = "wave";
    graphic->Initialize();
    ui.UpdateLayout();
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        graphic->Advance(1.0f / 30.0f);
        ui.UpdateLayout();
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(ui.GetDrawList().vertices.data());
    }
    if (ui.GetDrawList().vertices.size() != 400) std::abort();  // one quad per slot
    std::sort(samples.begin(), samples.end());
    state.counters["median_us"] = samples[samples.size() / 2];
    state.counters["p90_us"] = samples[samples.size() * 9 / 10];
    engine.Quit();
}
BENCHMARK(BM_Skeleton100BonesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
