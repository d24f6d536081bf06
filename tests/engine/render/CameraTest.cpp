/*
 * Checks Camera's projections without a renderer: pixel size, conversions between world, screen
 * and viewport space, rays, and the choice of the main camera. The fixture places the camera off
 * the origin and turned, so a result that left out the view transform would not fit. Screen and
 * viewport results carry the distance along the forward axis in z, and several tests rely on this
 * to convert back. Tests of kept matrices project once, change something, and compare with a new
 * camera or a value worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

// Returns the largest absolute difference between matching elements, so one tolerance covers the
// whole matrix. glm indexes the column first.
float Difference(const Matrix4& a, const Matrix4& b)
{
    float largest = 0;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) largest = std::max(largest, std::abs(a[c][r] - b[c][r]));
    return largest;
}

// Headless: an engine with a screen and no renderer, as the game's tests and the --headless run.
class CameraTest : public ::testing::Test {
protected:
    CameraTest()
    {
        // The screen supplies the camera's pixel size here. Its centre, (312, 672), is what the
        // projection tests below expect for a point straight ahead.
        Screen::Install(engine, 624, 1344);
        GameObject* go = engine.GetScene().CreateGameObject("Camera");
        go->GetTransform().SetPosition({1, 2, -3});
        go->GetTransform().SetEulerAngles({20, 35, 0});
        camera = go->AddComponent<Camera>();
    }
    Engine engine{1};
    Camera* camera = nullptr;
};

TEST_F(CameraTest, WorksWithoutRenderer)
{
    EXPECT_EQ(engine.GetContext().Get<Renderer>(), nullptr);
    EXPECT_EQ(camera->GetPixelWidth(), 624);
    EXPECT_EQ(camera->GetPixelHeight(), 1344);
}

TEST_F(CameraTest, ScreenPointsGoTopLeftDownAndCarryTheDepth)
{
    const Transform& t = camera->GetTransform();
    const Vector3 ahead = t.GetPosition() + t.Forward() * 10.0f;
    Vector3 p = camera->WorldToScreenPoint(ahead);
    EXPECT_NEAR(p.x, 312.0f, 1e-2f);
    EXPECT_NEAR(p.y, 672.0f, 1e-2f);
    // The depth is in world units along the forward axis, not a value scaled to 0..1.
    EXPECT_NEAR(p.z, 10.0f, 1e-4f);

    // Half the vertical field of view up reaches the top edge; to the right is to the right.
    const float up = std::tan(30.0f * math::Deg2Rad) * 10.0f;
    p = camera->WorldToScreenPoint(ahead + t.Up() * up);
    // At depth 10, tan(30°) * 10 is about 5.77 units up. That meets the top edge because the
    // default vertical field of view is 60 degrees, and y counts downwards, so the top is 0.
    EXPECT_NEAR(p.y, 0.0f, 1e-2f);
    p = camera->WorldToScreenPoint(ahead + t.Right() * 1.0f);
    EXPECT_GT(p.x, 312.0f);
    EXPECT_NEAR(p.y, 672.0f, 1e-2f);
}

TEST_F(CameraTest, WorldScreenWorldRoundTrip)
{
    const Transform& t = camera->GetTransform();
    for (const Vector3 offset : {Vector3(0, 0, 5), Vector3(2, -1, 7), Vector3(-3, 4, 20), Vector3(0.1f, 0.2f, 0.5f),
                                 Vector3(40, -30, 200)}) {
        // The offsets are in the camera's own space, with positive z in front of it. (2, -1, 7)
        // falls just outside the right edge, since half the view is about 1.88 wide at depth 7, so
        // the round trip must hold off screen as well.
        const Vector3 world = t.TransformPoint(offset);
        const Vector3 screen = camera->WorldToScreenPoint(world);
        const Vector3 back = camera->ScreenToWorldPoint(screen);
        // The tolerance grows with the distance, as the rounding error of the floats does.
        EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f * glm::length(offset)) << offset.x << "," << offset.y;

        // The ray through the point's pixel starts on the near plane and passes through the point.
        const Ray ray = camera->ScreenPointToRay(screen);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Measures along the forward axis and not along the ray, because the near plane is equally
        // deep for slanted rays.
        EXPECT_NEAR(glm::dot(ray.origin - t.GetPosition(), t.Forward()), camera->nearClipPlane, 1e-4f);
        const Vector3 toPoint = world - ray.origin;
        // Takes away the part of toPoint that runs along the ray; what is left is the
        // perpendicular distance from the point to the ray. This needs the direction to have
        // length 1.
        const float miss = glm::length(toPoint - ray.direction * glm::dot(toPoint, ray.direction));
        EXPECT_LT(miss, 1e-3f * glm::length(offset));
    }
}

TEST_F(CameraTest, ViewportRayThroughTheCentreIsTheForwardAxis)
{
    const Ray ray = camera->ViewportPointToRay({0.5f, 0.5f, 0});
    EXPECT_NEAR(glm::dot(ray.direction, camera->GetTransform().Forward()), 1.0f, 1e-5f);
    // Here z asks for a point 4 units deep, and projecting it again must give back the same three
    // numbers.
    const Vector3 corner = camera->ViewportToWorldPoint({0, 0, 4});
    const Vector3 v = camera->WorldToViewportPoint(corner);
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
    EXPECT_NEAR(v.z, 4.0f, 1e-4f);
}

TEST_F(CameraTest, SizeFollowsTheScreenTheTargetAndTheRect)
{
    engine.GetContext().Get<Screen>()->SetSize(1000, 500);
    EXPECT_FLOAT_EQ(camera->GetAspect(), 2.0f);
    camera->rect = {0.5f, 0, 0.5f, 1};
    EXPECT_EQ(camera->GetPixelWidth(), 500);
    // The rect's left edge is the viewport's x = 0.
    const Vector3 p = camera->WorldToScreenPoint(camera->GetTransform().GetPosition() + camera->GetTransform().Forward());
    // A point straight ahead lands in the middle of the rect, given in pixels of the whole screen:
    // 500 + 500 / 2 = 750.
    EXPECT_NEAR(p.x, 750.0f, 1e-2f);
    // The target's size takes the place of the screen's. The rect is set back to its default as
    // well, so the full 512 pixels count.
    camera->targetTexture = Texture::CreateRenderTarget(512, 512);
    camera->rect = {};
    EXPECT_EQ(camera->GetPixelWidth(), 512);
    EXPECT_FLOAT_EQ(camera->GetAspect(), 1.0f);
}

// The camera keeps its matrices between projections; each change of what they are made of (its
// own transform, an ancestor's, the lens, the rect, the target) must reach the next projection,
// as a camera that never projected before computes it (to rounding: the reference's world pose is
// made from the same local values along another path).
TEST_F(CameraTest, ProjectionsFollowEveryChangeOfWhatMakesThem)
{
    GameObject* rig = engine.GetScene().CreateGameObject("Rig");
    camera->GetGameObject()->SetParent(rig, false);
    GameObject* newParent = engine.GetScene().CreateGameObject("Dolly");
    newParent->GetTransform().SetPosition({-4, 1, 2});

    // Builds a new camera with the same parent, local pose and lens as the given one, which
    // therefore has no matrices from before the change. A new field that affects projection must
    // be copied here too, or the two cameras would differ for the wrong reason.
    const auto fresh = [&](const Camera& like) {
        GameObject* go = engine.GetScene().CreateGameObject("Reference", like.GetGameObject()->GetParent());
        go->GetTransform().SetLocalPosition(like.GetTransform().GetLocalPosition());
        go->GetTransform().SetLocalRotation(like.GetTransform().GetLocalRotation());
        Camera* reference = go->AddComponent<Camera>();
        reference->fieldOfView = like.fieldOfView;
        reference->nearClipPlane = like.nearClipPlane;
        reference->farClipPlane = like.farClipPlane;
        reference->rect = like.rect;
        reference->targetTexture = like.targetTexture;
        return reference;
    };
    // The changes add up, as none is undone, so their order matters: the parent moves and turns
    // while the camera still hangs below it, and the screen's size changes before a target texture
    // takes over the pixel size.
    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"the camera moves", [&] { camera->GetTransform().SetLocalPosition({0, 3, -8}); }},
        {"the camera turns", [&] { camera->GetTransform().SetLocalEulerAngles({10, -20, 5}); }},
        {"its parent moves", [&] { rig->GetTransform().SetPosition({2, 0, 1}); }},
        {"its parent turns", [&] { rig->GetTransform().SetEulerAngles({0, 90, 0}); }},
        {"it gets another parent", [&] { camera->GetGameObject()->SetParent(newParent, false); }},
        {"the field of view", [&] { camera->fieldOfView = 40; }},
        {"the near plane", [&] { camera->nearClipPlane = 1.5f; }},
        {"the far plane", [&] { camera->farClipPlane = 30; }},
        {"the rect", [&] { camera->rect = {0.25f, 0.1f, 0.5f, 0.8f}; }},
        {"the screen's size", [&] { engine.GetContext().Get<Screen>()->SetSize(800, 600); }},
        {"a target texture", [&] { camera->targetTexture = Texture::CreateRenderTarget(256, 128); }},
    };
    const Vector3 points[] = {{0, 0, 0}, {3, -1, 12}, {-5, 4, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        for (const Vector3& p : points) camera->WorldToScreenPoint(p);  // the matrices made before the change
        c.apply();
        const Camera* reference = fresh(*camera);
        EXPECT_LT(Difference(camera->GetViewMatrix(), reference->GetViewMatrix()), 1e-5f);
        EXPECT_LT(Difference(camera->GetProjectionMatrix(), reference->GetProjectionMatrix()), 1e-5f);
        EXPECT_LT(Difference(camera->MakeView().viewProjection, reference->MakeView().viewProjection), 1e-5f);
        for (const Vector3& p : points) {
            // Pixel coordinates run into the hundreds while viewport ones are around 1, hence the
            // looser limit here than on the next line.
            EXPECT_LT(glm::distance(camera->WorldToScreenPoint(p), reference->WorldToScreenPoint(p)), 1e-2f);
            EXPECT_LT(glm::distance(camera->WorldToViewportPoint(p), reference->WorldToViewportPoint(p)), 1e-5f);
        }
        EXPECT_LT(glm::distance(camera->ScreenPointToRay({100, 200, 0}).direction,
                                reference->ScreenPointToRay({100, 200, 0}).direction),
                  1e-5f);
    }
}

// A camera on an object outside every scene (a template's) has no stamps to tell a move by: it
// projects from its transform as it is.
TEST_F(CameraTest, ACameraOutsideAnySceneProjectsFromItsTransformAsItIs)
{
    GameObject detached("Template camera");
    Camera* outside = detached.AddComponent<Camera>();
    const Vector3 point{0, 0, 10};
    // Projects once before the moves, so that matrices wrongly kept from this call would show up
    // below.
    const Vector3 before = outside->WorldToViewportPoint(point);
    EXPECT_NEAR(before.z, 10.0f, 1e-5f);
    detached.GetTransform().SetPosition({0, 0, 4});
    // The camera has moved 4 units towards the point: 10 - 4 = 6.
    EXPECT_NEAR(outside->WorldToViewportPoint(point).z, 6.0f, 1e-5f);
    detached.GetTransform().SetEulerAngles({0, 90, 0});
    // After a quarter turn the point lies sideways, level with the camera, so its depth is 0. x
    // and y would need a division by that depth, so z alone is checked.
    EXPECT_NEAR(outside->WorldToViewportPoint(point).z, 0.0f, 1e-5f);
}

TEST_F(CameraTest, FindMainPrefersTheTaggedActiveCamera)
{
    Scene& scene = engine.GetScene();
    // Without any tagged camera, an untagged one serves as the main camera.
    EXPECT_EQ(Camera::FindMain(scene), camera);
    GameObject* tagged = scene.CreateGameObject("Main");
    tagged->SetTag("MainCamera");
    auto* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::FindMain(scene), main);
    tagged->SetActive(false);
    // An inactive object's tag does not count, so the choice falls back to the untagged camera.
    EXPECT_EQ(Camera::FindMain(scene), camera);
    camera->SetEnabled(false);
    // One camera is on an inactive object and the other is disabled, so there is none to return.
    EXPECT_EQ(Camera::FindMain(scene), nullptr);
}

}  // namespace
