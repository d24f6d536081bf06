#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "EvolutionScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/core/Cam.h"
#include "game/core/Map.h"
#include "game/data/ResourcesManager.h"
#include "game/evolution/DisplayMonster.h"
#include "game/monsters/Monster.h"

namespace {

std::set<const engine::Mesh*> MeshesOf(const engine::GameObject& object)
{
    std::set<const engine::Mesh*> meshes;
    for (const engine::MeshRenderer* r : object.GetComponentsInChildren<engine::MeshRenderer>(true))
        meshes.insert(r->GetMesh().get());
    return meshes;
}

int CountDrawn(const engine::NullRenderBackend::ViewRecord& record, const std::set<const engine::Mesh*>& meshes)
{
    int drawn = 0;
    for (const engine::DrawItem& item : record.queue.GetItems()) drawn += meshes.count(item.mesh.get()) ? 1 : 0;
    return drawn;
}

void ExpectOnLayer(const engine::GameObject& object, int layer)
{
    EXPECT_EQ(object.GetLayer(), layer) << object.GetPath();
    for (const auto& child : object.GetChildren()) ExpectOnLayer(*child, layer);
}

// A display rig draws its monster into its own 512 x 512 picture and nowhere else: the model is on
// the layer "MonsterDisplay", which the rig's camera alone draws, even when the rig stands in front
// of the game's camera. It puts the model at its origin when it starts, and lets its picture go
// when it is destroyed.
TEST(DisplayMonsterRig, DrawsItsMonsterIntoItsOwnPictureOnly)
{
    EvolutionScene s({}, true);
    const engine::GameObject* rigTemplate = s.parts.resourcesManager->GetDisplayMonster(0);
    ASSERT_NE(rigTemplate, nullptr);
    ASSERT_NE(rigTemplate->GetComponent<DisplayMonster>(), nullptr);

    const engine::Transform& eye = s.parts.cam->Camera->GetTransform();
    engine::GameObject* object = s.engine.GetScene().Instantiate(
        *rigTemplate, eye.GetPosition() + eye.Forward() * 4.0f, engine::Quaternion(1, 0, 0, 0));
    DisplayMonster& rig = *object->GetComponent<DisplayMonster>();
    ASSERT_TRUE(rig.displayedMonster);
    rig.displayedMonster->SetIdle();  // as its owner does
    engine::GameObject& model = *rig.displayedMonster->GetGameObject();
    model.GetTransform().SetLocalPosition({0.5f, 0.2f, 0});
    model.GetTransform().SetLocalEulerAngles({0, 40, 0});
    s.Frames(2);

    EXPECT_EQ(model.GetTransform().GetLocalPosition(), engine::Vector3(0));
    EXPECT_EQ(model.GetTransform().GetLocalRotation(), engine::Quaternion(1, 0, 0, 0));
    ExpectOnLayer(model, DisplayMonster::MonsterDisplayLayer);
    ASSERT_NE(rig.renderTexture, nullptr);
    EXPECT_TRUE(rig.renderTexture->IsRenderTarget());
    EXPECT_EQ(rig.renderTexture->GetWidth(), 512);
    EXPECT_EQ(rig.renderTexture->GetHeight(), 512);
    const engine::Camera& camera = *rig.GetCamera();
    EXPECT_TRUE(camera.IsActiveAndEnabled());
    EXPECT_EQ(camera.targetTexture, rig.renderTexture);
    EXPECT_EQ(camera.cullingMask, engine::Camera::LayerBit(DisplayMonster::MonsterDisplayLayer));
    EXPECT_FALSE(s.parts.cam->Camera->SeesLayer(DisplayMonster::MonsterDisplayLayer));
    EXPECT_FALSE(s.parts.game->evolutionManager->GetStageCamera()->SeesLayer(DisplayMonster::MonsterDisplayLayer));

    // A wild monster of the map may share the model's meshes: those say nothing.
    std::set<const engine::Mesh*> modelOnly = MeshesOf(model);
    for (const engine::Mesh* mesh : MeshesOf(*s.parts.game->map->GetGameObject())) modelOnly.erase(mesh);
    ASSERT_FALSE(modelOnly.empty());
    int intoPicture = 0, onScreen = 0;
    for (const auto& record : s.backend->GetViews()) {
        if (record.view.target == rig.renderTexture) intoPicture += CountDrawn(record, modelOnly);
        if (!record.view.target) onScreen += CountDrawn(record, modelOnly);
    }
    EXPECT_GT(intoPicture, 0);
    EXPECT_EQ(onScreen, 0);

    const std::weak_ptr<engine::Texture> picture = rig.renderTexture;
    s.engine.GetScene().Destroy(object);
    s.Frames(2);
    EXPECT_TRUE(picture.expired()) << "the picture goes with the rig";
}

}  // namespace
