// The same seeded frame drawn through desktop OpenGL and through OpenGL ES 3.0 (--gles): the
// programs, formats, render texture, depth and screenshot of both contexts give the same picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <stb/stb_image.h>  // compiled in Debian's libstb

#include "E2eGles.h"
#include "engine/app/Application.h"
#include "engine/app/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Skybox.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"


using namespace engine;

namespace {

// Draws one scene twice in the same process, once per kind of context, and compares the two saved
// PNG files pixel by pixel. Render sets up an engine, a window and the services, lets
// BuildSeededScene fill the scene, runs the frames and reads the screenshot back through Load; the
// test body then does the arithmetic. Each run has its own engine, so the comparison means
// something only while both start from the same seed and make the same random draws in the same
// order.
constexpr int Width = 312;
constexpr int Height = 672;
// The main camera masks this layer out and the display camera draws nothing else, so the object on
// it can reach the picture only through the render texture.
constexpr int DisplayLayer = 8;

// Four bytes per pixel, row after row without padding; rgba stays empty when the file could not be
// read.
struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

Pixels Load(const std::filesystem::path& file)
{
    Pixels p;
    int channels = 0;
    // The final 4 makes stb return RGBA whatever the file stores; channels only receives the
    // file's own count.
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4);
    // The cast widens the product before it is multiplied out: 312 x 672 x 4 is 838656 bytes.
    if (data) p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

// A frame with everything the renderer does: seeded boxes, lit and unlit, opaque and blended, in
// depth before a sky; a health bar billboard; a second camera into a render texture shown by the
// UI; Chinese text (a one-channel glyph atlas) on a half-transparent panel.
void BuildSeededScene(Engine& engine)
{
    Scene& scene = engine.GetScene();
    Random& random = *engine.GetContext().Get<Random>();
    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->GetTransform().SetPosition({0, 1, -8});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->cullingMask &= ~Camera::LayerBit(DisplayLayer);
    cameraObject->AddComponent<Skybox>()->gradient = {{0.1f, 0.2f, 0.8f, 1}, {0.7f, 0.9f, 1, 1}, {0.2f, 0.2f, 0.2f, 1}, 1.5f};

    GameObject* sun = scene.CreateGameObject("Sun");
    sun->GetTransform().SetRotation(math::LookRotation({0.3f, -0.8f, 0.5f}));
    sun->AddComponent<Light>()->intensity = 0.8f;
    auto* ambient = scene.CreateGameObject("Ambient")->AddComponent<Light>();
    ambient->type = LightType::Ambient;
    ambient->intensity = 0.25f;

    for (int i = 0; i < 24; ++i) {
        GameObject* box = scene.CreateGameObject("Box");
        // Braced lists evaluate left to right, so the draws here and below come in a fixed order.
        // As plain function arguments their order would be the compiler's choice.
        box->GetTransform().SetPosition({random.Range(-3.0f, 3.0f), random.Range(-4.0f, 5.0f), random.Range(-2.0f, 6.0f)});
        box->GetTransform().SetRotation(math::FromEuler({random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), 0}));
        box->GetTransform().SetLocalScale(Vector3(random.Range(0.4f, 1.4f)));
        // Numbers 0, 5, 10, 15 and 20 are half transparent and blended, the other 19 opaque.
        const Color color{random.Value(), random.Value(), random.Value(), i % 5 == 0 ? 0.5f : 1.0f};
        const BlendMode blend = i % 5 == 0 ? BlendMode::Alpha : BlendMode::Opaque;
        MeshBuilder builder;
        // Odd numbers are boxes and even ones spheres, though every object is named "Box".
        if (i % 2) builder.AddBox(); else builder.AddSphere();
        // The last flag is set for 0, 7, 14 and 21, so only number 0 is both blended and flagged.
        box->AddComponent<MeshRenderer>(builder.Build(), Material::Create(color, blend, i % 7 == 0));
    }

    GameObject* bar = scene.CreateGameObject("HealthBar");
    bar->GetTransform().SetPosition({0, -2.0f, -3});
    auto* billboard = bar->AddComponent<BillboardRenderer>();
    billboard->size = {2.0f, 0.3f};
    billboard->color = {0, 1, 0, 1};
    billboard->backgroundColor = {1, 0, 0, 1};
    billboard->fillAmount = 0.6f;

    auto renderTexture = Texture::CreateRenderTarget(512, 512);
    GameObject* displayCamera = scene.CreateGameObject("DisplayCamera");
    // Far to the side of the seeded boxes, whose centres stay within x -3 to 3.
    displayCamera->GetTransform().SetPosition({100, 0, -5});
    auto* display = displayCamera->AddComponent<Camera>();
    display->cullingMask = Camera::LayerBit(DisplayLayer);
    display->clearFlags = CameraClear::SolidColor;
    display->backgroundColor = {1, 0, 1, 1};
    display->targetTexture = renderTexture;
    GameObject* shown = scene.CreateGameObject("Displayed");
    shown->SetLayer(DisplayLayer);
    shown->GetTransform().SetPosition({100, 0.5f, 0});
    shown->GetTransform().SetRotation(math::FromEuler({20, 30, 0}));
    shown->AddComponent<MeshRenderer>(MeshBuilder().AddBox().Build(), Material::Create({1, 1, 0, 1}, BlendMode::Opaque, false));

    GameObject* canvas = scene.CreateGameObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto element = [&](const char* name, Vector2 position, Vector2 size) {
        auto* rt = canvas->CreateChild(name)->AddComponent<RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return rt->GetGameObject();
    };
    element("Panel", {0, -900}, {1100, 500})->AddComponent<Image>()->color = {0, 0, 0, 0.6f};
    auto* label = element("Label", {0, -900}, {1000, 300})->AddComponent<Text>("精灵图鉴 第一关");
    label->fontSize = 120;
    label->alignment = TextAnchor::MiddleCenter;
    element("Display", {300, 900}, {500, 500})->AddComponent<Image>()->sprite = Sprite::FromTexture(renderTexture);
}

// Renders frame 2 of the scene (the text's atlas is filled on frame 1) and returns its picture.
Pixels Render(bool gles, bool& gotGles)
{
    const auto dir = std::filesystem::path(SPIRITPOD_BINARY_DIR) / "e2e-output";
    std::filesystem::create_directories(dir);
    const auto file = dir / (gles ? "seeded-frame-es.png" : "seeded-frame-gl.png");
    // A picture left by an earlier run must not pass for this one if no screenshot gets written.
    std::filesystem::remove(file);
    Engine engine(7);
    AppOptions options;
    options.width = Width;
    options.height = Height;
    options.frames = 2;
    options.mute = true;
    options.gles = gles;
    options.screenshot = file;
    Application app(engine, options);
    if (!app.Init()) {
        // ASSERT macros need a void function, so the failure is recorded by hand and an empty
        // picture returned.
        ADD_FAILURE() << app.GetError();
        return {};
    }
    gotGles = app.IsGles();
    // Declared after app and engine, so it is destroyed before them.
    EngineServices services;
    EngineServicesOptions serviceOptions;
    serviceOptions.resourceRoot = std::filesystem::path(SPIRITPOD_SOURCE_DIR) / "assets" / "resources";
    serviceOptions.mute = true;
    if (!services.Install(engine, &app, serviceOptions)) {
        ADD_FAILURE() << services.GetError();
        return {};
    }
    BuildSeededScene(engine);
    EXPECT_EQ(app.Run(), 0);
    return Load(file);
}

class EsPictureTest : public ::testing::Test {
protected:
    // Runs once before the first test, so the variables are set before SDL opens a window.
    static void SetUpTestSuite()
    {
        UseOffscreenWithoutDisplay();
    }
};

TEST_F(EsPictureTest, EsFrameMatchesTheDesktopFrame)
{
    // Both start at the wrong answer, so a Render that fails before it asks the context fails the
    // checks below too.
    bool desktopGles = true, esGles = false;
    const Pixels desktop = Render(false, desktopGles);
    const Pixels es = Render(true, esGles);
    EXPECT_FALSE(desktopGles);
    ASSERT_TRUE(esGles) << "Mesa offers OpenGL ES 3.0 here: the test must compare an ES picture";
    ASSERT_EQ(desktop.width, Width);
    ASSERT_EQ(desktop.height, Height);
    // Equal sizes must be certain here, because the loop indexes both pictures with the desktop
    // one's offsets.
    ASSERT_EQ(es.width, desktop.width);
    ASSERT_EQ(es.height, desktop.height);

    // The picture is not trivial: sky, boxes, text and the render texture give many colours.
    std::size_t distinct = 0, far = 0;
    long long total = 0;
    // One flag for each 12-bit key, 4096 in all.
    std::vector<bool> seen(1 << 12);
    for (std::size_t i = 0; i < desktop.rgba.size(); i += 4) {
        // Keeps the top four bits of each channel, so tiny shades don't count as new colours:
        // (200, 100, 50) gives 12, 6, 3 and the key 3171.
        const int key = (desktop.rgba[i] >> 4) << 8 | (desktop.rgba[i + 1] >> 4) << 4 | desktop.rgba[i + 2] >> 4;
        if (!seen[key]) ++distinct, seen[key] = true;
        int worst = 0;
        // Red, green and blue only; alpha is not compared.
        for (std::size_t c = 0; c < 3; ++c) {
            const int d = std::abs(int(desktop.rgba[i + c]) - int(es.rgba[i + c]));
            total += d;
            worst = std::max(worst, d);
        }
        // Judged by the worst channel: a difference of 8 still passes, 9 counts as far.
        if (worst > 8) ++far;
    }
    const std::size_t pixels = desktop.rgba.size() / 4;
    EXPECT_GT(distinct, 40u);
    // Integer division: of 209664 pixels, 209 may be far off.
    EXPECT_LE(far, pixels / 1000) << "pixels that differ by more than 8 in a channel";
    // Catches a slight shift of the whole picture that no single pixel would show.
    EXPECT_LT(static_cast<double>(total) / (pixels * 3), 0.5) << "mean difference per channel";
}

}  // namespace
