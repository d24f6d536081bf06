#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "game/capture/MonsterName.h"
#include "game/core/Character.h"
#include "game/core/Map.h"
#include "game/core/Player.h"
#include "game/monsters/Monster.h"
#include "ContentFixture.h"

namespace {

using engine::Vector3;

constexpr int OrdinaryMapCount = 12;
// From the second map on monsters walk at the trainer: time to find a slot, pick it and throw its cube.
constexpr float MinSecondsToReach = 5.5f;
constexpr float SideMargin = 0.08f;  // of the view's width, where a centred name label still fits
constexpr float TopMargin = 0.1f;    // of the view's height, under the level's title

// The highest point of a model's meshes, in the space of its (untransformed) template root.
float TopOf(const engine::GameObject& root)
{
    float top = -std::numeric_limits<float>::infinity();
    for (const engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::Mesh& mesh = *renderer->GetMesh();
        const engine::Matrix4& toRoot = renderer->GetTransform().GetLocalToWorld();
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local{(corner & 1 ? mesh.GetBoundsMax() : mesh.GetBoundsMin()).x,
                                (corner & 2 ? mesh.GetBoundsMax() : mesh.GetBoundsMin()).y,
                                (corner & 4 ? mesh.GetBoundsMax() : mesh.GetBoundsMin()).z};
            top = std::max(top, (toRoot * engine::Vector4(local, 1.0f)).y);
        }
    }
    return top;
}

// Every step of every ordinary map starts fair. With the trainer landed on the step, facing ahead
// as a level starts, the level camera (the trainer's own virtual camera, on the portrait reference
// screen) sees each wild monster whole with its name label, above the trainer's head rather than
// behind it; and from the second map on, a monster walking straight at the trainer at its speed
// needs MinSecondsToReach to come within the range of its fatal hit.
TEST_F(ShippedContent, EveryStepStartsWithItsMonstersInViewAndOutOfReach)
{
    engine::Scene& scene = world->engine.GetScene();
    const Character* trainer = world->resources->Load<Character>("Characters/Trainer");
    ASSERT_NE(trainer, nullptr);
    const auto* eye = trainer->GetGameObject()->GetComponentInChildren<engine::VirtualCamera>(true);
    ASSERT_NE(eye, nullptr);
    const float trainerTop = TopOf(*trainer->GetGameObject());
    ASSERT_GT(trainerTop, 1.0f);
    const float rangeLose = Player().rangeLose;
    // The first map is played at level 1 only, where nobody walks: it is never drawn again later.
    ASSERT_GE(world->manager->ignoreFirstMapRandom, 1);

    auto* camera = scene.CreateGameObject("LevelCamera")->AddComponent<engine::Camera>();
    camera->fieldOfView = eye->fieldOfView;
    camera->GetTransform().SetRotation(eye->GetTransform().GetRotation());
    ASSERT_FLOAT_EQ(camera->GetAspect(), 1248.0f / 2688.0f);

    for (int index = 0; index < OrdinaryMapCount; ++index) {
        const std::string path = "Maps/Map" + std::to_string(index);
        SCOPED_TRACE(path);
        const Map* map = world->resources->Load<Map>(path);
        ASSERT_NE(map, nullptr);
        engine::GameObject* instance = scene.Instantiate(*map->GetGameObject());
        const engine::GameObject* steps = instance->GetChild(0);
        for (std::size_t s = 0; s < steps->GetChildCount(); ++s) {
            const engine::GameObject* step = steps->GetChild(s);
            const Vector3 landing = step->GetChild(0)->GetTransform().GetPosition();
            camera->GetTransform().SetPosition(landing + eye->GetTransform().GetPosition());
            const float head = camera->WorldToViewportPoint(landing + Vector3(0, trainerTop, 0)).y;
            for (const Monster* monster : step->GetComponentsInChildren<Monster>()) {
                SCOPED_TRACE("step " + std::to_string(s) + " " + monster->GetGameObject()->GetName());
                const Vector3 at = monster->GetTransform().GetPosition();
                const MonsterName* label = monster->GetGameObject()->GetComponentInChildren<MonsterName>(true);
                ASSERT_NE(label, nullptr);
                const Vector3 feet = camera->WorldToViewportPoint(at);
                const Vector3 name = camera->WorldToViewportPoint(label->GetTransform().GetPosition());
                for (const Vector3& seen : {feet, name}) {
                    EXPECT_GT(seen.z, 0.0f);
                    EXPECT_GE(seen.x, SideMargin);
                    EXPECT_LE(seen.x, 1.0f - SideMargin);
                }
                EXPECT_GE(name.y, TopMargin) << "the label clears the top of the view";
                EXPECT_LT(feet.y, head) << "seen above the trainer's head, not behind it";

                if (index == 0) continue;
                const auto* agent = monster->GetGameObject()->GetComponent<engine::NavMeshAgent>();
                ASSERT_NE(agent, nullptr);
                ASSERT_GT(agent->GetSpeed(), 0.0f);
                const float seconds = (glm::distance(at, landing) - rangeLose) / agent->GetSpeed();
                EXPECT_GE(seconds, MinSecondsToReach)
                    << glm::distance(at, landing) << " m at " << agent->GetSpeed() << " m/s";
            }
        }
        scene.Destroy(instance);
        world->Frames(1);
    }
    scene.Destroy(camera->GetGameObject());
}

}  // namespace
