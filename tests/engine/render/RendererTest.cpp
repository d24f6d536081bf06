/*
 * Runs engine frames over scenes of meshes, billboards, lights and cameras, and checks what the
 * renderer hands to its back end. The null back end keeps the views, queues and overlays of the
 * last frame, so a test sets up the scene, calls Frame and then reads those records. The fixture
 * supplies a 400 by 800 screen and a camera at z = -10 that looks along +z. Draws are told apart
 * by mesh: Named gives an object its own mesh and notes its name, and Drawn turns the recorded
 * items back into names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

// A renderer over the null back end: what it records is what a GPU back end would be asked to draw.
class RendererTest : public ::testing::Test {
protected:
    RendererTest()
    {
        Screen::Install(engine, 400, 800);
        auto backendOwner = std::make_unique<NullRenderBackend>();
        // The plain pointer is taken before ownership moves into the renderer; afterwards
        // backendOwner is empty.
        backend = backendOwner.get();
        renderer = &Renderer::Install(engine, std::move(backendOwner));
        cameraObject = scene().CreateGameObject("Camera");
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Camera>();
    }
    Scene& scene() { return engine.GetScene(); }
    void Frame() { engine.Frame(1.0f / 30.0f, 0); }

    // Without a material the object shares `opaque`, and its mesh is the shared `box`, so it can
    // be told from others only after Named has swapped the mesh.
    GameObject* AddMesh(const char* name, const Vector3& position, std::shared_ptr<Material> material = nullptr,
                        GameObject* parent = nullptr)
    {
        GameObject* go = scene().CreateGameObject(name, parent);
        go->GetTransform().SetPosition(position);
        go->AddComponent<MeshRenderer>(box, material ? material : opaque);
        return go;
    }
    // The names of the objects drawn last frame into `target` (null: the window), in draw order.
    std::vector<std::string> Drawn(const std::shared_ptr<Texture>& target = nullptr) const
    {
        std::vector<std::string> names;
        for (const auto& record : backend->GetViews()) {
            if (record.view.target != target) continue;
            // An item whose mesh was not registered through Named adds no name, so the result may
            // be shorter than the queue.
            for (const DrawItem& item : record.queue.GetItems())
                for (const auto& [mesh, name] : meshNames)
                    if (item.mesh == mesh) names.push_back(name);
        }
        return names;
    }

    Engine engine{1};
    NullRenderBackend* backend = nullptr;
    Renderer* renderer = nullptr;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    std::shared_ptr<Mesh> box = MeshBuilder().AddBox().Build();
    std::shared_ptr<Material> opaque = Material::Create(Color::White());
    // Holding the meshes here keeps their addresses taken even after an object is destroyed, so a
    // later mesh cannot be mistaken for an earlier one.
    std::vector<std::pair<std::shared_ptr<Mesh>, std::string>> meshNames;
};

// Each renderer gets its own mesh so that the recorded draws can be told apart.
GameObject* Named(GameObject* go, std::vector<std::pair<std::shared_ptr<Mesh>, std::string>>& names)
{
    auto* r = go->GetComponent<MeshRenderer>();
    r->SetMesh(MeshBuilder().AddBox().Build());
    // Read after the swap: before it, the renderer still had the box that the other objects share.
    names.emplace_back(r->GetMesh(), go->GetName());
    return go;
}

TEST_F(RendererTest, CullingMaskSelectsLayersPerCamera)
{
    Named(AddMesh("Ground", {0, 0, 0}), meshNames);
    GameObject* monster = Named(AddMesh("DisplayMonster", {0, 0, 0}), meshNames);
    monster->SetLayer(9);
    // Clears just bit 9, so this camera loses the monster and keeps the ground, the reverse of the
    // display camera below.
    camera->cullingMask &= ~Camera::LayerBit(9);

    GameObject* rig = scene().CreateGameObject("DisplayRig");
    rig->GetTransform().SetPosition({0, 0, -10});
    auto* display = rig->AddComponent<Camera>();
    display->cullingMask = Camera::LayerBit(9);
    display->targetTexture = Texture::CreateRenderTarget(512, 512);
    Frame();

    ASSERT_EQ(backend->GetViews().size(), 2u);
    EXPECT_EQ(backend->GetViews()[0].view.target, display->targetTexture) << "render textures are drawn first";
    EXPECT_EQ(backend->GetViews()[0].view.targetWidth, 512);
    EXPECT_EQ(Drawn(display->targetTexture), std::vector<std::string>{"DisplayMonster"});
    EXPECT_EQ(Drawn(), std::vector<std::string>{"Ground"});
    // The window's own width is unchanged by the 512-wide target drawn in the same frame.
    EXPECT_EQ(backend->GetWidth(), 400);
}

TEST_F(RendererTest, DeactivatedSubtreesAndDestroyedObjectsAreNotDrawn)
{
    GameObject* parent = scene().CreateGameObject("Group");
    Named(AddMesh("A", {0, 0, 0}, nullptr, parent), meshNames);
    Named(AddMesh("B", {1, 0, 0}, nullptr, parent), meshNames);
    GameObject* c = Named(AddMesh("C", {-1, 0, 0}), meshNames);
    Frame();
    EXPECT_EQ(Drawn().size(), 3u);

    parent->SetActive(false);
    Frame();
    EXPECT_EQ(Drawn(), std::vector<std::string>{"C"});

    parent->SetActive(true);
    scene().Destroy(c);
    Frame();  // destroyed at the end of this frame, after drawing
    Frame();
    auto drawn = Drawn();
    // A and B differ only in x and are equally deep in the view, so the test leaves their draw
    // order open and compares sorted names.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::string>{"A", "B"}));
}

TEST_F(RendererTest, OpaqueFrontToBackThenBlendedBackToFront)
{
    auto glass = Material::Create({1, 1, 1, 0.5f}, BlendMode::Alpha);
    Named(AddMesh("FarOpaque", {0, 0, 20}), meshNames);
    Named(AddMesh("NearOpaque", {0, 0, 0}), meshNames);
    Named(AddMesh("NearGlass", {0, 0, 1}, glass), meshNames);
    Named(AddMesh("FarGlass", {0, 0, 15}, glass), meshNames);
    GameObject* overlayGlass = Named(AddMesh("NearGlassOnTop", {0, 0, 2}, glass), meshNames);
    // Seen from z = -10 the glass lies at 11, 25 and 12. By distance alone this one would be drawn
    // before NearGlass at 11; the sorting order moves it to the end.
    overlayGlass->GetComponent<MeshRenderer>()->sortingOrder = 1;
    Named(AddMesh("Behind", {0, 0, -20}), meshNames);
    Frame();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"NearOpaque", "FarOpaque", "FarGlass", "NearGlass", "NearGlassOnTop"}))
        << "the object behind the camera is culled; a higher sorting order draws last";
}

TEST_F(RendererTest, InstantiatedCopiesAreDrawnAndOwnMaterialsOnRequest)
{
    // The template is not part of the scene, so the frame draws the two copies and not the
    // template.
    GameObject tmpl("Monster");
    tmpl.AddComponent<MeshRenderer>(box, opaque);
    GameObject* a = scene().Instantiate(tmpl);
    GameObject* b = scene().Instantiate(tmpl);
    Frame();
    ASSERT_EQ(backend->GetViews().size(), 1u);
    EXPECT_EQ(backend->GetViews()[0].queue.GetItems().size(), 2u);

    // GetMaterial gives this renderer a material of its own, so the change leaves `opaque` and the
    // other copy white. GetSharedMaterial reads without splitting off a copy.
    a->GetComponent<MeshRenderer>()->GetMaterial().color = Color::Red();
    EXPECT_EQ(b->GetComponent<MeshRenderer>()->GetSharedMaterial()->color, Color::White());
    EXPECT_EQ(opaque->color, Color::White());
    Frame();
    int red = 0;
    for (const DrawItem& item : backend->GetViews()[0].queue.GetItems()) red += item.color == Color::Red();
    EXPECT_EQ(red, 1);
}

TEST_F(RendererTest, RegistersWhatWasActiveBeforeItWasInstalled)
{
    Engine other{1};
    GameObject* go = other.GetScene().CreateGameObject("Box");
    go->AddComponent<MeshRenderer>(box, opaque);
    other.GetScene().CreateGameObject("Camera")->GetTransform().SetPosition({0, 0, -5});
    other.GetScene().Find("Camera")->AddComponent<Camera>();
    auto owner = std::make_unique<NullRenderBackend>();
    NullRenderBackend* null = owner.get();
    // Installed last, after the mesh and the camera are active, so the renderer has to pick up
    // what already exists. One view with one item shows that it found both.
    Renderer::Install(other, std::move(owner));
    other.Frame(1.0f / 30.0f, 0);
    ASSERT_EQ(null->GetViews().size(), 1u);
    EXPECT_EQ(null->GetViews()[0].queue.GetItems().size(), 1u);
}

TEST_F(RendererTest, LightingFromTheBrightestSunAndTheAmbientLights)
{
    Frame();
    EXPECT_EQ(renderer->GetLastLighting().ambient, Color::White()) << "no light: materials show their colour";
    EXPECT_EQ(renderer->GetLastLighting().directional, Color::Clear());

    GameObject* dim = scene().CreateGameObject("Dim");
    dim->AddComponent<Light>()->intensity = 0.3f;
    GameObject* sun = scene().CreateGameObject("Sun");
    // The sun shines straight down, so the direction towards the light is +y.
    sun->GetTransform().SetRotation(math::LookRotation({0, -1, 0}, {0, 0, 1}));
    sun->AddComponent<Light>()->intensity = 0.9f;
    Frame();
    // Once a directional light exists and no ambient one does, the ambient term falls from plain
    // white to the default.
    EXPECT_EQ(renderer->GetLastLighting().ambient, Light::DefaultAmbient);
    EXPECT_NEAR(renderer->GetLastLighting().directionToLight.y, 1.0f, 1e-5f);
    // The brightest sun wins alone; adding the dim one would give 1.2.
    EXPECT_FLOAT_EQ(renderer->GetLastLighting().directional.r, 0.9f);

    for (float intensity : {0.1f, 0.2f}) {
        auto* ambient = scene().CreateGameObject("Ambient")->AddComponent<Light>();
        ambient->type = LightType::Ambient;
        ambient->intensity = intensity;
    }
    Frame();
    // Ambient lights add up, 0.1 + 0.2 = 0.3, and their sum takes the place of the default
    // ambient.
    EXPECT_NEAR(renderer->GetLastLighting().ambient.g, 0.3f, 1e-6f);
}

TEST_F(RendererTest, BillboardsFaceTheCameraOrLieFlatAndSplitAtTheFill)
{
    GameObject* bar = scene().CreateGameObject("Bar");
    bar->GetTransform().SetEulerAngles({0, 70, 0});  // ignored by a camera-facing billboard
    auto* billboard = bar->AddComponent<BillboardRenderer>();
    billboard->size = {2, 0.5f};
    // The bar is 2 wide and centred on x = 0, so it runs from -1 to 1 and the split lies at -1 +
    // 0.25 * 2 = -0.5.
    billboard->fillAmount = 0.25f;
    billboard->backgroundColor = Color::Black();
    Frame();
    ASSERT_EQ(backend->GetViews().size(), 1u);
    const auto& quads = backend->GetViews()[0].queue.GetQuadVertices();
    ASSERT_EQ(quads.size(), 8u) << "background and fill";
    const Vector3 forward = camera->GetTransform().Forward();
    // The object sits at the origin and the camera looks along z, so a quad that faces the camera
    // has no extent along its forward, whatever the object's own rotation of 70 degrees.
    for (const QuadVertex& v : quads) EXPECT_NEAR(glm::dot(v.position, forward), 0.0f, 1e-5f);
    // Background from 25 % to the right edge, then the fill from the left edge to 25 %.
    EXPECT_NEAR(quads[0].position.x, -0.5f, 1e-5f);
    EXPECT_NEAR(quads[1].position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(quads[4].position.x, -1.0f, 1e-5f);
    EXPECT_NEAR(quads[5].position.x, -0.5f, 1e-5f);
    EXPECT_EQ(quads[0].color, DrawList2D::PackColor(Color::Black()));
    // The fill shows the first quarter of the texture rather than the whole of it squeezed into a
    // quarter of the width.
    EXPECT_NEAR(quads[5].uv.x, 0.25f, 1e-6f);

    billboard->alignment = BillboardAlignment::Flat;
    // A full bar leaves no room for the background, so one quad remains although the background
    // colour is still set.
    billboard->fillAmount = 1.0f;
    bar->GetTransform().SetEulerAngles({0, 0, 0});
    Frame();
    const auto& flat = backend->GetViews()[0].queue.GetQuadVertices();
    ASSERT_EQ(flat.size(), 4u);
    for (const QuadVertex& v : flat) EXPECT_NEAR(v.position.y, 0.0f, 1e-5f);
    // Half of the height of 0.5, now measured along z.
    EXPECT_NEAR(flat[0].position.z, 0.25f, 1e-5f) << "the top edge lies towards the object's forward";
}

TEST_F(RendererTest, OverlaysDrawInOrderOverTheCameras)
{
    DrawList2D back, front, empty;
    const Vector2 corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    back.AddQuad(nullptr, false, {}, corners, {0, 0}, {1, 1}, 0xffffffffu);
    front.AddQuad(nullptr, false, {}, corners, {0, 0}, {1, 1}, 0xffffffffu);
    // Added in the order 10, 0, 5, so the result can only come from sorting by that number. The
    // empty list never reaches the back end. Overlays are passed by pointer, so the lists have to
    // live through the frames that draw them.
    renderer->AddOverlay(&front, 10);
    const auto backId = renderer->AddOverlay(&back, 0);
    renderer->AddOverlay(&empty, 5);
    Frame();
    EXPECT_EQ(backend->GetOverlays(), (std::vector<const DrawList2D*>{&back, &front}));
    renderer->RemoveOverlay(backId);
    Frame();
    EXPECT_EQ(backend->GetOverlays(), (std::vector<const DrawList2D*>{&front}));
}

TEST_F(RendererTest, ScreenshotsAreWrittenOffTheFrameAndFailuresReported)
{
    const auto dir = std::filesystem::path(SPIRITPOD_BINARY_DIR) / "render-test-output";
    const auto file = dir / "null.png";
    // Removes the output of an earlier run, so the file found below is new and its folder had to
    // be created.
    std::filesystem::remove_all(dir);
    engine.GetContext().Get<Screen>()->SetSize(64, 32);  // small: the encoder is slow under the sanitizers
    renderer->RequestScreenshot(file);
    Frame();
    // The image is written outside the frame, so the file is looked for only after the flush,
    // which also returns whether the writing succeeded.
    EXPECT_TRUE(renderer->FlushScreenshots());
    ASSERT_TRUE(std::filesystem::exists(file)) << "missing folders are created";
    EXPECT_GT(std::filesystem::file_size(file), 0u);

    // Taken just before the failing request, so errors logged earlier do not count.
    const std::size_t errors = log::GetCount(log::Level::Error);
    // null.png is a plain file by now, so no folder can be created beneath it and the write has to
    // fail.
    renderer->RequestScreenshot(file / "not-a-folder" / "x.png");
    Frame();
    EXPECT_FALSE(renderer->FlushScreenshots());
    EXPECT_GT(log::GetCount(log::Level::Error), errors);
    EXPECT_TRUE(renderer->FlushScreenshots()) << "a failure is reported once";
}

}  // namespace
