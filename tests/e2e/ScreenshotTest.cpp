// Draws a known scene through the real window, GL context, renderer and PNG writer, then reads the
// picture back and checks its pixels. Needs a GL-capable SDL video driver: SDL_VIDEODRIVER=offscreen
// (EGL, no X server) or an X display (xvfb-run); without either the test picks offscreen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "E2eGles.h"
#include "engine/app/Application.h"
#include "engine/app/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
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

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

using namespace engine;

namespace {

constexpr int Width = 312;
constexpr int Height = 672;
constexpr int DisplayLayer = 8;

struct PixelCheck {
    std::string what;
    Vector2 at;  // pixel, top left origin
    int r, g, b;
    int tolerance;
};

class Picture {
public:
    explicit Picture(const std::filesystem::path& file)
    {
        int channels = 0;
        _data = stbi_load(file.c_str(), &_width, &_height, &channels, 4);
    }
    ~Picture() { stbi_image_free(_data); }
    bool IsLoaded() const { return _data != nullptr; }
    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    const unsigned char* At(int x, int y) const { return _data + (static_cast<std::size_t>(y) * _width + x) * 4; }

private:
    unsigned char* _data = nullptr;
    int _width = 0, _height = 0;
};

std::filesystem::path OutputPath(const std::string& name)
{
    auto dir = std::filesystem::path(SPIRITPOD_BINARY_DIR) / "e2e-output";
    std::filesystem::create_directories(dir);
    auto file = dir / name;
    std::filesystem::remove(file);
    return file;
}

GameObject* AddBox(Scene& scene, const char* name, const Vector3& position, float size, const Color& color,
                   bool unlit, int layer = 0)
{
    GameObject* go = scene.CreateGameObject(name);
    go->GetTransform().SetPosition(position);
    go->GetTransform().SetLocalScale(Vector3(size));
    go->SetLayer(layer);
    auto material = Material::Create(color, BlendMode::Opaque, unlit);
    go->AddComponent<MeshRenderer>(MeshBuilder().AddBox().Build(), material);
    return go;
}

void AddScreenQuad(DrawList2D& list, const std::shared_ptr<Texture>& texture, bool coverage, float x0, float y0,
                   float x1, float y1, const Color& color, const ClipRect& clip = {})
{
    const Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    list.AddQuad(texture, coverage, clip, corners, {0, 0}, {1, 1}, DrawList2D::PackColor(color));
}

class ScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        UseOffscreenWithoutDisplay();
    }
};

// A lit red box before a blue sky gradient, a health bar billboard, a camera that renders a yellow
// box on its own layer into a render texture, and 2D quads over it all: opaque, blended, clipped,
// coverage-only and the render texture. One frame only, so the render texture must be drawn before
// the overlay that shows it.
TEST_F(ScreenshotTest, KnownSceneShowsExpectedPixels)
{
    Engine engine(1);
    AppOptions options;
    options.width = Width;
    options.height = Height;
    options.frames = 1;
    options.screenshot = OutputPath("known-scene.png");
    options.gles = E2eGles();
    Application app(engine, options);
    ASSERT_TRUE(app.Init()) << app.GetError();
    ASSERT_EQ(app.IsGles(), options.gles) << "OpenGL ES 3.0 was asked for";
    ASSERT_NE(app.GetRenderer(), nullptr);
    Scene& scene = engine.GetScene();

    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->GetTransform().SetPosition({0, 0, -5});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->cullingMask &= ~Camera::LayerBit(DisplayLayer);
    auto* sky = cameraObject->AddComponent<Skybox>();
    sky->gradient = {{0, 0, 1, 1}, {0, 1, 1, 1}, {0, 0, 0, 1}, 1.0f};

    // Light arrives at 60 degrees to the box's front face: 0.2 ambient + 0.8 x cos 60 = 0.6.
    GameObject* sun = scene.CreateGameObject("Sun");
    sun->GetTransform().SetRotation(math::LookRotation({0, -0.8660254f, 0.5f}));
    sun->AddComponent<Light>()->intensity = 0.8f;
    auto* ambient = scene.CreateGameObject("Ambient")->AddComponent<Light>();
    ambient->type = LightType::Ambient;
    ambient->intensity = 0.2f;

    AddBox(scene, "RedBox", {0, 0, 0}, 1.5f, Color::Red(), false);
    AddBox(scene, "HiddenByMask", {-1.2f, 1.6f, 0}, 0.8f, {1, 1, 0, 1}, true, DisplayLayer);

    GameObject* bar = scene.CreateGameObject("HealthBar");
    bar->GetTransform().SetPosition({0, -1.5f, -1});
    auto* billboard = bar->AddComponent<BillboardRenderer>();
    billboard->size = {2.0f, 0.3f};
    billboard->color = {0, 1, 0, 1};
    billboard->backgroundColor = {1, 0, 0, 1};
    billboard->fillAmount = 0.25f;

    auto renderTexture = Texture::CreateRenderTarget(512, 512);
    GameObject* displayCamera = scene.CreateGameObject("DisplayCamera");
    displayCamera->GetTransform().SetPosition({100, 0, -5});
    auto* display = displayCamera->AddComponent<Camera>();
    display->cullingMask = Camera::LayerBit(DisplayLayer);
    display->clearFlags = CameraClear::SolidColor;
    display->backgroundColor = {1, 0, 1, 1};
    display->targetTexture = renderTexture;
    AddBox(scene, "Displayed", {100, 0.8f, 0}, 1.0f, {1, 1, 0, 1}, true, DisplayLayer);

    auto coverage = std::make_shared<Texture>(8, 1, Texture::Format::Alpha8);
    for (int x = 0; x < 4; ++x) coverage->GetPixels()[static_cast<std::size_t>(x)] = 255;
    coverage->MarkChanged();

    DrawList2D overlay;
    AddScreenQuad(overlay, nullptr, false, 10, 10, 60, 60, {0, 1, 0, 1});
    AddScreenQuad(overlay, nullptr, false, 35, 10, 60, 60, {0, 0, 0, 0.5f});
    AddScreenQuad(overlay, nullptr, false, 10, 70, 110, 120, {0, 0, 1, 1}, ClipRect{10, 70, 50, 50});
    AddScreenQuad(overlay, coverage, true, 10, 130, 90, 180, {1, 1, 1, 1});
    AddScreenQuad(overlay, renderTexture, false, Width - 110, Height - 110, Width - 10, Height - 10, Color::White());
    // Untextured again after textured quads: panels and glyphs alternate like this in the UI.
    AddScreenQuad(overlay, nullptr, false, 120, 10, 160, 50, {1, 0, 1, 1});
    AddScreenQuad(overlay, nullptr, false, 140, 10, 160, 50, {1, 1, 1, 0.5f});
    app.GetRenderer()->AddOverlay(&overlay);

    auto project = [&](const Vector3& world) {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return Vector2(p.x, p.y);
    };
    const float rtX = Width - 110, rtY = Height - 110;  // the render texture's quad, 100 x 100
    const std::vector<PixelCheck> checks{
        {"lit front face of the red box", project({0, 0, -0.75f}), 153, 0, 0, 4},
        {"sky at the horizon", {2, Height / 2.0f}, 0, 255, 255, 4},
        {"sky near the top: halfway between horizon and zenith", {Width / 2.0f, 1}, 0, 131, 255, 8},
        {"health bar: filled part", project({-0.8f, -1.5f, -1}), 0, 255, 0, 4},
        {"health bar: background", project({0.6f, -1.5f, -1}), 255, 0, 0, 4},
        {"opaque overlay quad", {20, 35}, 0, 255, 0, 2},
        {"half-transparent black over it", {50, 35}, 0, 128, 0, 3},
        {"inside the clip rectangle", {30, 95}, 0, 0, 255, 2},
        {"coverage texture: covered half", {20, 155}, 255, 255, 255, 3},
        {"untextured quad after the textured ones", {130, 30}, 255, 0, 255, 2},
        {"half-transparent white over it", {150, 30}, 255, 128, 255, 3},
        {"render texture: yellow box in its upper half", {rtX + 50, rtY + 35}, 255, 255, 0, 4},
        {"render texture: its background below the box", {rtX + 50, rtY + 70}, 255, 0, 255, 4},
    };

    const Vector2 hidden = project({-1.2f, 1.6f, -0.4f});
    ASSERT_EQ(app.Run(), 0);  // quits the engine: the scene is gone after this
    Picture picture(options.screenshot);
    ASSERT_TRUE(picture.IsLoaded()) << options.screenshot;
    ASSERT_EQ(picture.GetWidth(), Width);
    ASSERT_EQ(picture.GetHeight(), Height);
    for (const PixelCheck& check : checks) {
        const int x = static_cast<int>(check.at.x), y = static_cast<int>(check.at.y);
        ASSERT_TRUE(x >= 0 && y >= 0 && x < Width && y < Height) << check.what;
        const unsigned char* p = picture.At(x, y);
        EXPECT_NEAR(p[0], check.r, check.tolerance) << check.what << " at " << x << "," << y;
        EXPECT_NEAR(p[1], check.g, check.tolerance) << check.what << " at " << x << "," << y;
        EXPECT_NEAR(p[2], check.b, check.tolerance) << check.what << " at " << x << "," << y;
    }
    EXPECT_GT(picture.At(static_cast<int>(hidden.x), static_cast<int>(hidden.y))[2], 200)
        << "an object on a layer outside the camera's mask was drawn (yellow has no blue)";
    // Outside the clip rectangle and the covered half, the sky shows through: not the quads' blue
    // or white.
    const unsigned char* clipped = picture.At(90, 95);
    EXPECT_FALSE(clipped[0] < 10 && clipped[1] < 10 && clipped[2] > 245) << "the clip rectangle let the quad through";
    const unsigned char* uncovered = picture.At(80, 155);
    EXPECT_LT(uncovered[0], 60) << "the uncovered half of the coverage texture was drawn";
}

}  // namespace

namespace {

// Covered pixels (bright on the dark panel) of one label's box, row by row: a picture of the glyphs.
std::vector<int> CoverageRows(const Picture& picture, int x0, int y0, int x1, int y1)
{
    std::vector<int> rows;
    for (int y = y0; y < y1; ++y) {
        int covered = 0;
        for (int x = x0; x < x1; ++x) covered += picture.At(x, y)[0] > 128 ? 1 : 0;
        rows.push_back(covered);
    }
    return rows;
}

// The UI through every engine service, as the game draws it: two Chinese labels on a dark panel
// over the 3D scene. Real glyphs cover a fair share of their box, in shapes that differ from label
// to label; the missing-glyph box or an unloaded font would draw the same thin frame for both.
TEST_F(ScreenshotTest, ChineseLabelIsDrawnWithRealGlyphs)
{
    Engine engine(1);
    AppOptions options;
    options.width = Width;
    options.height = Height;
    options.frames = 2;
    options.mute = true;
    options.screenshot = OutputPath("chinese-label.png");
    options.gles = E2eGles();
    Application app(engine, options);
    ASSERT_TRUE(app.Init()) << app.GetError();
    ASSERT_EQ(app.IsGles(), options.gles) << "OpenGL ES 3.0 was asked for";
    EngineServices services;
    EngineServicesOptions serviceOptions;
    serviceOptions.resourceRoot = std::filesystem::path(SPIRITPOD_SOURCE_DIR) / "assets" / "resources";
    serviceOptions.mute = true;
    ASSERT_TRUE(services.Install(engine, &app, serviceOptions)) << services.GetError();

    Scene& scene = engine.GetScene();
    scene.CreateGameObject("Main Camera")->AddComponent<Camera>()->backgroundColor = {0, 0, 0.5f, 1};
    GameObject* canvas = scene.CreateGameObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto element = [&](const char* name, Vector2 position, Vector2 size) {
        GameObject* go = canvas->CreateChild(name);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return go;
    };
    element("Panel", {0, 0}, {1000, 800})->AddComponent<Image>()->color = {0.1f, 0.1f, 0.1f, 1};
    // Canvas units: the 1248 x 2688 reference drawn at a quarter scale in this 312 x 672 window.
    const std::pair<const char*, Vector2> labels[] = {{"第一关", {0, 150}}, {"精灵图鉴", {0, -150}}};
    for (const auto& [text, at] : labels) {
        auto* label = element(text, at, {800, 200})->AddComponent<Text>(text);
        label->fontSize = 160;
        label->alignment = TextAnchor::MiddleCenter;
        label->color = Color::White();
    }
    ASSERT_EQ(app.Run(), 0);

    Picture picture(options.screenshot);
    ASSERT_TRUE(picture.IsLoaded()) << options.screenshot;
    // Each label box: 200 x 50 pixels centred 37.5 pixels above or below the middle.
    const int cx = Width / 2, cy = Height / 2;
    const auto first = CoverageRows(picture, cx - 100, cy - 62, cx + 100, cy - 12);
    const auto second = CoverageRows(picture, cx - 100, cy + 12, cx + 100, cy + 62);
    auto total = [](const std::vector<int>& rows) { int t = 0; for (int r : rows) t += r; return t; };
    const int area = 200 * 50;
    EXPECT_GT(total(first), area / 20) << "the first label shows ink";
    EXPECT_LT(total(first), area / 2) << "... on its dark panel";
    EXPECT_GT(total(second), area / 20);
    EXPECT_NE(first, second) << "different characters draw different shapes";
    const unsigned char* panel = picture.At(cx, cy);
    EXPECT_NEAR(panel[0], 26, 6) << "between the labels: the panel";
    const unsigned char* outside = picture.At(2, 2);
    EXPECT_NEAR(outside[2], 128, 6) << "outside the panel: the camera's clear colour";
}

}  // namespace
