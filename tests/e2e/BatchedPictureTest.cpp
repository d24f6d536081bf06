// Batching changes how many calls a frame takes, never what it shows: one frame of a crowded scene
// drawn through the real GL back end with batching on and off must give the same picture. The
// scene mixes what the batches must keep apart or in order: shared and mirrored meshes, a
// double-sided and an unlit one, glass over opaque boxes, billboards of more textures than a batch
// takes, coverage text, bars drawn over everything, and a render texture shown on a billboard.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "E2eGles.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameImage.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Skybox.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

constexpr int Width = 320;
constexpr int Height = 560;
// Separates the two cameras: the main one leaves this layer out, the display camera draws nothing
// else.
constexpr int DisplayLayer = 8;
constexpr int Tolerance = 2;  // levels of 255 a channel may differ by

// Gives each test a fresh engine and lets it draw frame by frame. The application is declared
// after the engine it is built on, so it is destroyed first.
class BatchedPictureTest : public ::testing::Test {
protected:
    // Runs once, before the first test creates an Application.
    static void SetUpTestSuite()
    {
        UseOffscreenWithoutDisplay();
    }

    // One frame drawn now, as the window's pixels.
    FrameImage Draw()
    {
        // The clock and the frame's delta advance by the same thirtieth of a second. A failed
        // read-back marks the test as failed but does not stop it, and the image is returned all
        // the same.
        time += 1.0 / 30.0;
        engine.Frame(1.0f / 30.0f, time);
        FrameImage image;
        EXPECT_TRUE(app->GetRenderer()->GetBackend().ReadFrame(image));
        return image;
    }

    Engine engine{1};
    std::unique_ptr<Application> app;
    double time = 0;
};

// Makes a 4 x 4 checkerboard: a texel takes `a` where column plus row is odd and `b` where it is
// even, so texel 0 is `b` and texels 1 and 4 are `a`. Channels are cut to whole levels, 0.5 giving
// 127.
std::shared_ptr<Texture> Checker(const Color& a, const Color& b)
{
    auto texture = std::make_shared<Texture>(4, 4, Texture::Format::Rgba8);
    for (int i = 0; i < 16; ++i) {
        const Color& c = ((i % 4) + (i / 4)) % 2 ? a : b;
        std::uint8_t* p = &texture->GetPixels()[static_cast<std::size_t>(i) * 4];
        p[0] = static_cast<std::uint8_t>(c.r * 255);
        p[1] = static_cast<std::uint8_t>(c.g * 255);
        p[2] = static_cast<std::uint8_t>(c.b * 255);
        p[3] = static_cast<std::uint8_t>(c.a * 255);
    }
    // Comes after the last pixel is written, so that the change it reports is complete.
    texture->MarkChanged();
    return texture;
}

// Places one mesh object. Its layer decides which camera draws it; the default 0 belongs to the
// main scene.
GameObject* AddMesh(Scene& scene, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, const Vector3& at,
                    const Vector3& scale = Vector3(1), const Vector3& euler = {}, int layer = 0)
{
    GameObject* go = scene.CreateGameObject("Mesh");
    go->GetTransform().SetPosition(at);
    go->GetTransform().SetLocalScale(scale);
    go->GetTransform().SetRotation(math::FromEuler(euler));
    go->SetLayer(layer);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

BillboardRenderer* AddBillboard(Scene& scene, const Vector3& at, const Vector2& size)
{
    GameObject* go = scene.CreateGameObject("Billboard");
    go->GetTransform().SetPosition(at);
    auto* billboard = go->AddComponent<BillboardRenderer>();
    billboard->size = size;
    return billboard;
}

// Counts the pixels whose worst colour channel differs by more than Tolerance; alpha is ignored.
// Channel differences of 0, 2 and 1 leave a pixel equal, 0, 3 and 1 count it. `largest` receives
// the greatest difference found, also when it is within the tolerance. The loops follow the size
// of `a`, so `b` must be at least as large.
std::size_t DifferingPixels(const FrameImage& a, const FrameImage& b, int& largest)
{
    std::size_t differing = 0;
    largest = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a.Pixel(x, y)[c] - b.Pixel(x, y)[c]));
            largest = std::max(largest, worst);
            if (worst > Tolerance) ++differing;
        }
    }
    return differing;
}

// Draws one unchanged scene batched and then unbatched, and compares pictures and call counts. A
// last frame with the content hidden shows that the comparison can tell pictures apart.
TEST_F(BatchedPictureTest, BatchingKeepsThePicture)
{
    AppOptions options;
    options.width = Width;
    options.height = Height;
    options.gles = E2eGles();
    app = std::make_unique<Application>(engine, options);
    ASSERT_TRUE(app->Init()) << app->GetError();
    ASSERT_EQ(app->IsGles(), options.gles) << "OpenGL ES 3.0 was asked for";
    Renderer& renderer = *app->GetRenderer();
    Scene& scene = engine.GetScene();
    // Everything to be hidden for the last frame. Cameras, lights and the display camera's box
    // stay out of it.
    std::vector<GameObject*> content;

    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->GetTransform().SetPosition({0, 3, -9});
    cameraObject->GetTransform().SetRotation(math::LookRotation({0, -0.3f, 1}));
    auto* camera = cameraObject->AddComponent<Camera>();
    // Keeps the box of the display layer out of the direct view; it may appear only through the
    // render texture.
    camera->cullingMask &= ~Camera::LayerBit(DisplayLayer);
    cameraObject->AddComponent<Skybox>()->gradient = {{0.2f, 0.3f, 0.9f, 1}, {0.8f, 0.9f, 1, 1}, {0.3f, 0.3f, 0.3f, 1}, 2};
    GameObject* sun = scene.CreateGameObject("Sun");
    sun->GetTransform().SetRotation(math::LookRotation({0.4f, -0.8f, 0.5f}));
    sun->AddComponent<Light>()->intensity = 0.8f;
    auto* ambient = scene.CreateGameObject("Ambient")->AddComponent<Light>();
    ambient->type = LightType::Ambient;
    ambient->intensity = 0.3f;

    // The ground, a row of boxes of their own meshes and colours, three copies of one mesh, two
    // mirrored wedges (their winding turned over), a double-sided leaf, an unlit box and glass.
    const auto material = [](const Color& c, BlendMode blend = BlendMode::Opaque, bool unlit = false) {
        return Material::Create(c, blend, unlit);
    };
    content.push_back(AddMesh(scene, MeshBuilder().AddBox().Build(), material({0.4f, 0.7f, 0.3f, 1}), {0, -0.5f, 6},
                              {20, 1, 20}));
    // Eight spheres, each with a mesh from its own builder and a colour running from blue to red.
    // They stand at x -3.5 to 3.5, with z cycling through 3, 4 and 5.
    for (int i = 0; i < 8; ++i) {
        const float f = static_cast<float>(i);
        content.push_back(AddMesh(scene, MeshBuilder().AddSphere().Build(), material({0.2f + 0.1f * f, 0.3f, 0.9f - 0.1f * f, 1}),
                                  {-3.5f + f, 0.5f, 3 + (i % 3)}, Vector3(0.9f), {0, 20 * f, 0}));
    }
    // One mesh object used by three renderers, each with its own material and place.
    const std::shared_ptr<Mesh> shared = MeshBuilder().AddCylinder().Build();
    for (int i = 0; i < 3; ++i)
        content.push_back(AddMesh(scene, shared, material({0.9f, 0.5f, 0.1f, 1}), {-2.0f + 2.0f * i, 0.6f, 1.5f},
                                  {0.6f, 1.2f, 0.6f}));
    const std::shared_ptr<Mesh> wedge = MeshBuilder().AddCone(MeshBuilder::Trs({0.3f, 0, 0}, {0, 0, 30}, Vector3(1))).Build();
    // A single negative scale factor, on x here and on z for the next wedge, reverses the
    // triangles' winding. Culled like their neighbours, these two would lose their front faces.
    content.push_back(AddMesh(scene, wedge, material({0.8f, 0.2f, 0.2f, 1}), {-2.5f, 1.5f, 0}, {-1, 1, 1}));
    content.push_back(AddMesh(scene, wedge, material({0.8f, 0.2f, 0.6f, 1}), {2.5f, 1.5f, 0}, {1, 1, -1}));
    auto leaf = material({0.2f, 0.9f, 0.4f, 1});
    leaf->doubleSided = true;
    content.push_back(AddMesh(scene, MeshBuilder().AddPlane().Build(), leaf, {0, 2.5f, 2}, Vector3(1.5f), {70, 30, 0}));
    content.push_back(AddMesh(scene, MeshBuilder().AddBox().Build(), material({1, 1, 0, 1}, BlendMode::Opaque, true),
                              {3.5f, 0.5f, 1}));
    // The panes let 55 percent of what lies behind show through, so the picture changes if they
    // are drawn before the opaque objects there.
    for (int i = 0; i < 2; ++i)
        content.push_back(AddMesh(scene, MeshBuilder().AddBox().Build(),
                                  material({0.6f, 0.9f, 1, 0.45f}, BlendMode::Alpha), {-0.8f + 1.6f * i, 1, 0.5f + i},
                                  {1.2f, 2, 0.3f}));

    // Billboards: ten textures (a batch takes eight), text-like coverage, bars over the boxes.
    for (int i = 0; i < 12; ++i) {
        BillboardRenderer* billboard =
            AddBillboard(scene, {-3.3f + 0.6f * i, 2.2f + 0.25f * (i % 3), 1.0f + 0.4f * (i % 4)}, {0.7f, 0.7f});
        billboard->sprite = std::make_shared<Sprite>();
        // Each call makes a texture object of its own, twelve in all, in ten colourings:
        // billboards 10 and 11 repeat those of 0 and 1. Placed 0.6 apart and 0.7 wide, neighbours
        // overlap in x, and the texels of alpha 0.3 make their drawing order visible.
        billboard->sprite->texture = Checker({0.1f * (i % 10), 0.5f, 1 - 0.1f * (i % 10), 1}, {1, 1, 1, 0.3f});
        content.push_back(billboard->GetGameObject());
    }
    auto coverage = std::make_shared<Texture>(8, 2, Texture::Format::Alpha8);
    // Sets texels 0, 3, 6, 9, 12 and 15 of the 16: columns 0, 3 and 6 of the first row, 1, 4 and 7
    // of the second. The rest must stay without coverage.
    for (std::size_t x = 0; x < 16; x += 3) coverage->GetPixels()[x] = 255;
    coverage->MarkChanged();
    for (int i = 0; i < 4; ++i) {
        BillboardRenderer* label = AddBillboard(scene, {-2.0f + 1.3f * i, 1.3f, 2.5f}, {1.2f, 0.3f});
        label->sprite = std::make_shared<Sprite>();
        label->sprite->texture = coverage;
        label->coverage = true;
        label->color = {1, 0.2f, 0.2f, 1};
        BillboardRenderer* bar = AddBillboard(scene, {-2.0f + 1.3f * i, 0.9f, 2.0f}, {1.0f, 0.15f});
        // Without the depth test, the bars depend on drawing order alone to end up over the boxes.
        // Their sorting orders alternate between 0 and 1, and their fills run 0.25, 0.5, 0.75 and
        // 1.
        bar->depthTest = false;
        bar->fillAmount = 0.25f * static_cast<float>(i + 1);
        bar->color = {0, 1, 0, 0.9f};
        bar->backgroundColor = {0.2f, 0.2f, 0.2f, 0.8f};
        bar->sortingOrder = i % 2;
        content.push_back(label->GetGameObject());
        content.push_back(bar->GetGameObject());
    }

    // A camera drawing a box of its own layer into a render texture, shown on a billboard.
    auto target = Texture::CreateRenderTarget(128, 128);
    GameObject* displayCamera = scene.CreateGameObject("DisplayCamera");
    // Stands 100 units to the side, away from the main scene, facing the box added below.
    displayCamera->GetTransform().SetPosition({100, 0.5f, -3});
    auto* display = displayCamera->AddComponent<Camera>();
    display->cullingMask = Camera::LayerBit(DisplayLayer);
    display->clearFlags = CameraClear::SolidColor;
    display->backgroundColor = {1, 0, 1, 1};
    // The same texture is this camera's output and the sprite of the billboard below, so a batch
    // has to sample an image that was itself rendered.
    display->targetTexture = target;
    AddMesh(scene, MeshBuilder().AddBox().Build(), material({1, 0.6f, 0, 1}), {100, 0.9f, 0}, Vector3(1), {20, 30, 0},
            DisplayLayer);
    BillboardRenderer* screen = AddBillboard(scene, {2.8f, 3.2f, 3}, {1.2f, 1.2f});
    screen->sprite = std::make_shared<Sprite>();
    screen->sprite->texture = target;
    content.push_back(screen->GetGameObject());

    Draw();  // uploads everything once
    const FrameImage batched = Draw();
    // The statistics describe the latest frame, so they are copied before the next Draw replaces
    // them.
    const Renderer::FrameStats batchedStats = renderer.GetLastFrameStats();
    // Stays off for the rest of the test, the sky-only frame included.
    renderer.SetBatching(false);
    const FrameImage alone = Draw();
    const Renderer::FrameStats aloneStats = renderer.GetLastFrameStats();

    EXPECT_EQ(aloneStats.drawItems, batchedStats.drawItems);
    EXPECT_EQ(aloneStats.drawCalls, aloneStats.drawItems + 1) << "unbatched: a call an item, and the sky";
    // Batching has to bring the calls below a third: against 60 unbatched calls, 19 would pass and
    // 20 would not.
    EXPECT_LT(batchedStats.drawCalls * 3, aloneStats.drawCalls);
    int largest = 0;
    EXPECT_EQ(DifferingPixels(batched, alone, largest), 0u) << "largest channel difference " << largest;

    // The comparison sees the scene: without it the picture is mostly another one.
    for (GameObject* go : content) go->SetActive(false);
    const FrameImage skyOnly = Draw();
    // At least a fifth of the 320 x 560 pixels must be exceeded, that is 35840. If the scene were
    // missing from both earlier frames, they would match each other but fail here.
    EXPECT_GT(DifferingPixels(batched, skyOnly, largest), static_cast<std::size_t>(Width * Height / 5));
}

// More mesh copies than one palette block holds (at most 512 slots): a batch of them is drawn in
// runs of one block each, and every copy must still find its own matrix and colour.
TEST_F(BatchedPictureTest, CopiesBeyondOnePaletteBlockKeepTheirPlaces)
{
    constexpr int Columns = 24, Rows = 30;  // 720 copies of one mesh
    AppOptions options;
    options.width = Width;
    options.height = Height;
    options.gles = E2eGles();
    app = std::make_unique<Application>(engine, options);
    ASSERT_TRUE(app->Init()) << app->GetError();
    Renderer& renderer = *app->GetRenderer();
    Scene& scene = engine.GetScene();

    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->GetTransform().SetPosition({0, 40, 0});
    // Looking straight down, a y up vector would be parallel to the view, so z is given as up.
    cameraObject->GetTransform().SetRotation(math::LookRotation({0, -1, 0}, {0, 0, 1}));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClear::SolidColor;
    // Each copy has a blue of 0.5, so a black background pixel cannot pass for one.
    camera->backgroundColor = Color::Black();
    const std::shared_ptr<Mesh> box = MeshBuilder().AddBox().Build();
    struct Placed {
        Vector3 at;
        Color color;
    };
    std::vector<Placed> placed;
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            // Centres the grid on the origin: x runs from -11.5 to 11.5 and z from -20.3 to 20.3.
            const Vector3 at{(static_cast<float>(column) - (Columns - 1) * 0.5f) * 1.0f, 0,
                             (static_cast<float>(row) - (Rows - 1) * 0.5f) * 1.4f};
            // Unlit, so the picture holds the colour itself; no two copies alike.
            const Color color{static_cast<float>(column) / (Columns - 1), static_cast<float>(row) / (Rows - 1), 0.5f, 1};
            AddMesh(scene, box, Material::Create(color, BlendMode::Opaque, true), at, {0.8f, 0.8f, 1.2f});
            // Neighbouring columns differ by about 11 levels of red and neighbouring rows by about
            // 9 of green. Both exceed Tolerance, so a copy that took its neighbour's matrix or
            // colour is noticed.
            placed.push_back({at, color});
        }
    }

    Draw();
    const FrameImage image = Draw();
    // A single call would mean that the split between blocks never took place and the check below
    // proved nothing about it.
    EXPECT_GE(renderer.GetLastFrameStats().drawCalls, 2) << "one batch of " << placed.size() << " copies in one call";
    int misplaced = 0;
    for (const Placed& p : placed) {
        // Raised by half a unit to aim at the top face, the side turned to the camera.
        const Vector3 screen = camera->WorldToScreenPoint(p.at + Vector3(0, 0.5f, 0));
        const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
        // Ends the test before Pixel is asked for a place outside the image.
        ASSERT_TRUE(x >= 0 && x < image.width && y >= 0 && y < image.height) << "the grid does not fit the view";
        const std::uint8_t* pixel = image.Pixel(x, y);
        const float expected[3] = {p.color.r, p.color.g, p.color.b};
        for (int c = 0; c < 3; ++c) {
            // Adding 0.5 rounds to the nearest level: a blue of 0.5 is expected as 128.
            if (std::abs(pixel[c] - static_cast<int>(expected[c] * 255 + 0.5f)) > Tolerance) {
                ++misplaced;
                // One wrong channel is enough, so a copy is counted once at most.
                break;
            }
        }
    }
    EXPECT_EQ(misplaced, 0) << "of " << placed.size() << " copies";
}

}  // namespace
