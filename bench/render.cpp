// Rendering at the phone's portrait size, 624 x 1344, through the real window and GL context (Mesa's
// llvmpipe on the CI machines). Without a display the benchmarks use SDL's offscreen driver; under
// `xvfb-run -a` they use the X server. Frames are timed to glFinish, so the GPU work is counted.
//
//   bench_render                                   # offscreen (EGL)
//   xvfb-run -a -s "-screen 0 1024x1536x24" bench_render
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include "DrawnFrame.h"
#include "engine/app/Application.h"
#include "engine/app/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Skybox.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;
using bench::ChooseVideoDriver;
using bench::Median;

// A procedural monster of eleven parts merged into one mesh (864 triangles).
std::shared_ptr<Mesh> BuildMonster(int variant)
{
    // The hue repeats every seven variants, so variant 7 gets variant 0's colour. Variant 3 gives
    // 3/7 = 0.43, hence a body of about 0.66 red and 0.59 green.
    const float hue = static_cast<float>(variant % 7) / 7.0f;
    const Color body{0.4f + 0.6f * hue, 0.8f - 0.5f * hue, 0.3f, 1}, dark{0.2f, 0.15f, 0.1f, 1}, white = Color::White();
    MeshBuilder b;
    b.AddCapsule(MeshBuilder::Trs({0, 0.8f, 0}, {90, 0, 0}), body, 0.45f, 1.4f);
    b.AddSphere(MeshBuilder::Trs({0, 1.3f, 0.6f}, {}, Vector3(0.7f)), body);
    b.AddSphere(MeshBuilder::Trs({-0.15f, 1.4f, 0.9f}, {}, Vector3(0.15f)), white);
    b.AddSphere(MeshBuilder::Trs({0.15f, 1.4f, 0.9f}, {}, Vector3(0.15f)), white);
    b.AddCone(MeshBuilder::Trs({-0.2f, 1.75f, 0.55f}, {0, 0, 20}, {0.2f, 0.4f, 0.2f}), dark);
    b.AddCone(MeshBuilder::Trs({0.2f, 1.75f, 0.55f}, {0, 0, -20}, {0.2f, 0.4f, 0.2f}), dark);
    // The two loops cross to give four legs, which bring the merged parts to eleven.
    for (float x : {-0.3f, 0.3f})
        for (float z : {-0.4f, 0.4f}) b.AddCylinder(MeshBuilder::Trs({x, 0.25f, z}, {}, {0.2f, 0.5f, 0.2f}), dark);
    b.AddCone(MeshBuilder::Trs({0, 0.8f, -0.9f}, {-110, 0, 0}, {0.15f, 0.6f, 0.15f}), body);
    return b.Build();
}

// A rolling ground of 2,048 flat-shaded triangles.
std::shared_ptr<Mesh> BuildMap()
{
    // 32 x 32 cells of two triangles give the 2,048; each cell is 40 / 32 = 1.25 wide.
    constexpr int cells = 32;
    constexpr float size = 40.0f, step = size / cells;
    // The height depends only on the grid indices, so neighbouring cells compute the same value
    // for a shared corner and the ground has no cracks. It stays within 0.4 of zero.
    auto height = [](int i, int k) { return 0.4f * std::sin(i * 0.7f) * std::cos(k * 0.5f); };
    MeshBuilder b;
    for (int i = 0; i < cells; ++i) {
        for (int k = 0; k < cells; ++k) {
            const float x0 = -size / 2 + i * step, z0 = -size / 2 + k * step;
            const Vector3 a(x0, height(i, k), z0), bb(x0, height(i, k + 1), z0 + step),
                c(x0 + step, height(i + 1, k + 1), z0 + step), d(x0 + step, height(i + 1, k), z0);
            const Color grass{0.35f, 0.6f + 0.1f * ((i + k) % 2), 0.3f, 1};
            // Both triangles share the diagonal from a to c and go round in the same direction. In
            // this order the cross product of their edges points up; swapping two corners would
            // turn that triangle's face down.
            b.AddTriangle(a, bb, c, grass);
            b.AddTriangle(a, c, d, grass);
        }
    }
    return b.Build();
}

// Fills the scene with one camera, one light, the map and twenty monsters, each carrying two
// billboards. Each monster gets a mesh of its own, even where the colours repeat, while the
// material is shared by the twenty.
void BuildScene(Engine& engine)
{
    Scene& scene = engine.GetScene();
    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->GetTransform().SetPosition({0, 9, -14});
    // LookAt turns the camera from where it stands, so the position has to be set first.
    cameraObject->GetTransform().LookAt({0, 0, 2});
    cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<Skybox>();
    GameObject* sun = scene.CreateGameObject("Sun");
    sun->GetTransform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();

    scene.CreateGameObject("Map")->AddComponent<MeshRenderer>(BuildMap(), Material::Create(Color::White()));
    auto monsterMaterial = Material::Create(Color::White());
    for (int m = 0; m < 20; ++m) {
        GameObject* monster = scene.CreateGameObject("Monster");
        // Five abreast, four deep: all twenty inside the narrow portrait view.
        monster->GetTransform().SetPosition({-3.2f + 1.6f * (m % 5), 0.3f, -2.0f + 3.0f * (m / 5)});
        // Steps of 37 degrees give the twenty monsters twenty different headings.
        monster->GetTransform().SetEulerAngles({0, 37.0f * m, 0});
        monster->AddComponent<MeshRenderer>(BuildMonster(m), monsterMaterial);
        GameObject* bar = monster->CreateChild("HealthBar");
        // The offset lies on the monster's own vertical axis, so the monster's turn does not move
        // the bar sideways.
        bar->GetTransform().SetLocalPosition({0, 2.3f, 0});
        auto* billboard = bar->AddComponent<BillboardRenderer>();
        billboard->size = {1.2f, 0.15f};
        billboard->color = {0.2f, 0.9f, 0.2f, 1};
        billboard->backgroundColor = {0.3f, 0, 0, 1};
        // Runs from 0.3 for the first monster to 0.965 for the last, so no bar is quite empty or
        // full.
        billboard->fillAmount = 0.3f + 0.035f * m;
        GameObject* ring = monster->CreateChild("Ring");
        ring->GetTransform().SetLocalPosition({0, 0.05f, 0});
        auto* flat = ring->AddComponent<BillboardRenderer>();
        flat->alignment = BillboardAlignment::Flat;
        flat->size = {1.6f, 1.6f};
        flat->color = {1, 1, 1, 0.4f};
    }
}

// A 200-element screen of UI through the real UI system: 40 panels, 120 icons and 40 texts of 50
// glyphs each (2,000 glyphs, Chinese and Latin), at the 1248 x 2688 reference layout.
void BuildUi(Engine& engine)
{
    Scene& scene = engine.GetScene();
    GameObject* canvas = scene.CreateGameObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    // Anchors and pivot sit at the top left corner, so a position counts right and, being
    // negative, down from the parent's corner: {10, -100} is 10 in and 100 below the top. The
    // object is returned so that the caller can add a graphic to it or use it as a parent.
    auto element = [&](GameObject* parent, Vector2 position, Vector2 size) {
        auto* rt = parent->CreateChild("Element")->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->pivot = {0, 1};
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return rt->GetGameObject();
    };
    // 50 glyphs: 44 Chinese characters and 6 Latin letters and digits.
    const std::string line = "第12关精灵图鉴捕捉进化家园Lv10攻击生命速度天赋收集奖励每日签到成就扭蛋商店野生普通稀有超神";
    for (int i = 0; i < 40; ++i) {
        // Four columns and ten rows, with gaps of 10 between panels of 295 x 250. The last one, i
        // = 39, starts at (935, -2360) and ends at 1230 across and 2610 down, inside the reference
        // layout.
        const Vector2 at(20.0f + (i % 4) * 305, -20.0f - (i / 4) * 260);
        GameObject* panel = element(canvas, at, {295, 250});
        panel->AddComponent<Image>()->color = {0, 0, 0, 0.5f};
        for (int k = 0; k < 3; ++k)
            element(panel, {10.0f + k * 95, -10}, {85, 85})->AddComponent<Image>()->color = {0.9f, 0.6f, 0.2f, 1};
        // The icons end 95 below the panel's top, so the text starting at 100 clears them, and its
        // 145 of height ends 5 above the panel's bottom.
        auto* text = element(panel, {10, -100}, {280, 145})->AddComponent<Text>(line);
        text->fontSize = 24;
    }
}

// Builds the window, services, scene and UI untimed, then times whole drawn frames. The engine is
// declared before the application and the services that are given it, so it is destroyed after
// them.
void BM_RenderMonsterSceneWithUi(benchmark::State& state)
{
    ChooseVideoDriver();
    Engine engine(1);
    AppOptions options;
    options.frames = 1;
    Application app(engine, options);
    if (!app.Init()) {
        state.SkipWithError(app.GetError().c_str());
        return;
    }
    EngineServices services;
    EngineServicesOptions serviceOptions;
    serviceOptions.resourceRoot = std::filesystem::path(SPIRITPOD_SOURCE_DIR) / "assets" / "resources";
    serviceOptions.mute = true;
    if (!services.Install(engine, &app, serviceOptions)) {
        state.SkipWithError(services.GetError().c_str());
        return;
    }
    BuildScene(engine);
    BuildUi(engine);
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 30.0f, 0);  // uploads, glyphs included
    // Waits for the warm-up frames' GPU work, which would otherwise be counted in the first timed
    // frame.
    glFinish();

    std::vector<double> frames;
    for (auto _ : state) {
        const double seconds = bench::TimeDrawnFrame(engine, app.GetWindow(), 1.0f / 30.0f, 0);
        // With manual time the benchmark reports only what is passed here; the copy in frames
        // serves the median.
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
    }
    // These figures describe the last frame alone, not a sum or mean over the run.
    const auto& stats = app.GetRenderer()->GetLastFrameStats();
    state.counters["median_ms"] = Median(frames) * 1e3;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["draws"] = stats.drawItems;
    const UISystem& ui = *engine.GetContext().Get<UISystem>();
    // A quad is two triangles, so six indices: 12 indices count as 2 quads.
    state.counters["ui_quads"] = static_cast<double>(ui.GetDrawList().indices.size() / 6);
    // Needs the GL context, so it is read while the application still lives. The label shows which
    // driver produced the numbers.
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
BENCHMARK(BM_RenderMonsterSceneWithUi)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// From nothing to the first drawn frame of an empty scene: SDL video, the window, the GL context,
// the shaders, one frame finished on the GPU. Closing the window is not counted.
void BM_StartupToFirstFrame(benchmark::State& state)
{
    ChooseVideoDriver();
    std::vector<double> runs;
    for (auto _ : state) {
        // The clock starts before the engine is constructed, so its construction counts as well.
        const auto start = Clock::now();
        // Engine and application live inside the loop body: each iteration opens a new window, and
        // their destructors run after the time has been taken.
        Engine engine(1);
        Application app(engine, AppOptions{});
        if (!app.Init()) {
            state.SkipWithError(app.GetError().c_str());
            return;
        }
        engine.Frame(1.0f / 30.0f, 0);
        // Without this the clock could stop while the frame's commands were still queued.
        glFinish();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        runs.push_back(seconds);
    }
    state.counters["median_ms"] = Median(runs) * 1e3;
}
// The fixed count keeps the library from choosing its own number of window openings; the median is
// over these ten runs.
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
