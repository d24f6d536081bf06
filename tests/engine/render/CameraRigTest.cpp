/*
 * Checks how CameraRig chooses a live VirtualCamera, cuts or blends the output camera to it, and
 * follows a target. The fixture sets up an engine with a rig and a tagged camera; each test adds
 * virtual cameras, steps the engine and reads the pose that reached the output camera. Time
 * advances in fixed steps of 0.1 s, so the expected blend and damping values follow from the
 * number of frames.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/VirtualCamera.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Headless: the rig moves the scene camera without any renderer.
class CameraRigTest : public ::testing::Test {
protected:
    CameraRigTest()
    {
        rig = &CameraRig::Install(engine);
        GameObject* go = engine.GetScene().CreateGameObject("Main Camera");
        // No output camera is set here: the rig drives this tagged one until a test calls
        // SetOutputCamera.
        go->SetTag("MainCamera");
        camera = go->AddComponent<Camera>();
        rig->liveCameraChanged.AddListener([this](VirtualCamera* from, VirtualCamera* to) { changes.emplace_back(from, to); });
    }
    VirtualCamera* AddVirtual(const char* name, const Vector3& position, int priority)
    {
        GameObject* go = engine.GetScene().CreateGameObject(name);
        go->GetTransform().SetPosition(position);
        auto* v = go->AddComponent<VirtualCamera>();
        v->priority = priority;
        return v;
    }
    // Ten frames make one second of game time at normal time scale.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) engine.Frame(0.1f, 0);
    }
    Vector3 CameraPosition() const { return camera->GetTransform().GetPosition(); }

    Engine engine{1};
    CameraRig* rig = nullptr;
    Camera* camera = nullptr;
    std::vector<std::pair<VirtualCamera*, VirtualCamera*>> changes;
};

TEST_F(CameraRigTest, HighestPriorityGoesLiveAtOnceThenBlends)
{
    rig->SetDefaultBlendTime(1.0f);
    VirtualCamera* low = AddVirtual("Low", {0, 0, 0}, 5);
    VirtualCamera* high = AddVirtual("High", {10, 0, 0}, 20);
    high->fieldOfView = 40;
    Frames(1);
    EXPECT_EQ(rig->GetLiveCamera(), high);
    EXPECT_FALSE(rig->IsBlending()) << "the first live camera is a cut";
    EXPECT_NEAR(CameraPosition().x, 10.0f, 1e-5f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);

    // With High inactive, Low is the best candidate left although its priority is only 5.
    high->GetGameObject()->SetActive(false);
    Frames(5);  // half of the blend (eased in and out: half way at half time)
    EXPECT_EQ(rig->GetLiveCamera(), low);
    EXPECT_TRUE(rig->IsBlending());
    EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-3f);
    // Half way between High's 40 and the default of 60 that Low keeps: (40 + 60) / 2 = 50.
    EXPECT_NEAR(camera->fieldOfView, 50.0f, 1e-3f);
    Frames(5);
    EXPECT_FALSE(rig->IsBlending());
    EXPECT_NEAR(CameraPosition().x, 0.0f, 1e-5f);
    // One entry per change of the live camera, with null as the start; the end of a blend adds
    // none.
    EXPECT_EQ(changes, (std::vector<std::pair<VirtualCamera*, VirtualCamera*>>{{nullptr, high}, {high, low}}));
}

TEST_F(CameraRigTest, EqualPrioritiesPreferTheLastActivatedAndBlendsCanBeTimedPerCamera)
{
    VirtualCamera* a = AddVirtual("A", {0, 0, 0}, 10);
    Frames(1);
    // A has already been live for a frame, so B wins the tie by being activated later.
    VirtualCamera* b = AddVirtual("B", {0, 4, 0}, 10);
    b->blendInTime = 0;
    Frames(1);
    EXPECT_EQ(rig->GetLiveCamera(), b);
    EXPECT_NEAR(CameraPosition().y, 4.0f, 1e-5f) << "a zero blend is a cut";

    a->priority = 11;
    // The incoming camera's own time counts: ten frames are 1 s of 2 s, which puts y half way from
    // 4 to 0.
    a->blendInTime = 2.0f;
    Frames(10);
    EXPECT_EQ(rig->GetLiveCamera(), a);
    EXPECT_NEAR(CameraPosition().y, 2.0f, 1e-3f) << "half of a 2 s blend";

    engine.GetTime().SetTimeScale(0);
    // At normal speed these ten frames would finish the remaining second of the blend.
    Frames(10);
    EXPECT_NEAR(CameraPosition().y, 2.0f, 1e-3f) << "a paused game pauses the blend";
}

TEST_F(CameraRigTest, FollowsWithOffsetAndDampingAndLooksAtItsTarget)
{
    GameObject* target = engine.GetScene().CreateGameObject("Target");
    VirtualCamera* v = AddVirtual("Follow", {0, 0, 0}, 10);
    v->follow = target;
    v->lookAt = target;
    v->followOffset = {0, 3, -4};
    v->positionDamping = 0.5f;
    Frames(1);
    EXPECT_NEAR(glm::distance(CameraPosition(), Vector3(0, 3, -4)), 0.0f, 1e-4f) << "snaps on going live";
    const Vector3 forward = camera->GetTransform().Forward();
    // From (0, 3, -4) the target at the origin lies along (0, -3, 4); a dot product of 1 between
    // unit vectors means the same direction.
    EXPECT_NEAR(glm::dot(forward, glm::normalize(Vector3(0, -3, 4))), 1.0f, 1e-4f);

    target->GetTransform().SetPosition({10, 0, 0});
    Frames(5);  // one time constant: about 63 % of the way
    // Five frames are 0.5 s, equal to the damping, so x should be 10 * (1 - 1/e), about 6.32.
    EXPECT_NEAR(CameraPosition().x, 10.0f * (1.0f - std::exp(-1.0f)), 0.05f);
    Frames(60);
    EXPECT_NEAR(CameraPosition().x, 10.0f, 1e-2f);
    EXPECT_NEAR(glm::distance(v->GetTransform().GetPosition(), CameraPosition()), 0.0f, 1e-4f)
        << "the virtual camera's own transform shows the pose";
}

TEST_F(CameraRigTest, IdleWithoutVirtualCamerasAndDrivesAnExplicitOutput)
{
    camera->GetTransform().SetPosition({1, 2, 3});
    Frames(3);
    EXPECT_EQ(CameraPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(rig->GetLiveCamera(), nullptr);

    auto* other = engine.GetScene().CreateGameObject("Stage Camera")->AddComponent<Camera>();
    rig->SetOutputCamera(other);
    AddVirtual("V", {7, 0, 0}, 1);
    Frames(1);
    EXPECT_NEAR(other->GetTransform().GetPosition().x, 7.0f, 1e-5f);
    // The tagged camera stays where it was once another output is set.
    EXPECT_EQ(CameraPosition(), Vector3(1, 2, 3));
}

}  // namespace
