#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "game/capture/CaptureLinks.h"
#include "game/core/Character.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/core/MainScene.h"
#include "game/core/Map.h"
#include "game/core/Player.h"
#include "game/core/QvCanvasLink.h"
#include "game/data/GameContent.h"
#include "game/data/ReadDataManager.h"
#include "game/data/ResourcesManager.h"
#include "game/monsters/AThrowable.h"
#include "game/monsters/Monster.h"
#include "game/monsters/MonsterLinks.h"
#include "platform/game_utility/GameUtilityManager.h"
#include "ContentFixture.h"

namespace {

// The main scene on the shipped content, wired as the scene builder wires the data services.
class MainSceneContent : public ::testing::Test {
protected:
    MainSceneContent()
    {
        engine::PrefStore::Install(engine, engine::PrefStore::CreateInMemory());
        engine::RoutineScheduler::Install(engine);
        engine::TweenManager::Install(engine);
        engine::PhysicsWorld::Install(engine);
        engine::NavMesh::Install(engine);
        engine::AnimationSystem::Install(engine);
        engine::Screen::Install(engine);
        engine::UISystem::Install(engine, {.screenSize = {624, 1344}, .buildDrawList = false});
        engine::EventSystem::Install(engine);
        engine::CameraRig::Install(engine);
        platform::GameUtilityManager::Install(engine);
        QvCanvasLink::Install(engine);
        CaptureLinks::Install(engine);
        MonsterLinks::Install(engine);
        engine::Resources& resources = engine::Resources::Install(engine, ContentRoot());
        GameContent::RegisterBuilders(resources);

        MainScene::Options options;
        options.getMap = [this]() -> const engine::GameObject* {
            const Map* map = manager ? manager->GetMap() : nullptr;
            return map ? map->GetGameObject() : nullptr;
        };
        options.clearMapLast = [this] {
            if (manager) manager->mapLast(nullptr);
        };
        options.characterTemplate = resources.Load("Characters/Trainer");
        parts = MainScene::Build(engine, options);
        // The scene builder's part where it does not do it yet: the data services on their objects.
        engine::GameObject* holder = engine.GetScene().Find("ResourcesManager");
        if (!holder) return;
        manager = holder->GetComponent<ResourcesManager>();
        if (!manager) {
            manager = holder->AddComponent<ResourcesManager>();
            GameContent::ConfigureResourcesManager(*manager, resources);
        }
        if (ReadDataManager* readData = ReadDataManager::Instance())
            GameContent::LinkServices(engine.GetContext(), *manager, readData);
    }

    ~MainSceneContent() override { engine.Quit(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i, time += 1.0 / 30.0) engine.Frame(1.0f / 30.0f, time);
    }

    engine::Engine engine{11};
    LogCapture log;
    engine::Ref<ResourcesManager> manager;
    MainScene::Parts parts;
    double time = 0;
};

TEST_F(MainSceneContent, TheFirstHomeFrameShowsLevelOnesMapWithItsMonsters)
{
    ASSERT_TRUE(manager);
    ASSERT_NE(ReadDataManager::Instance(), nullptr);
    Frames(3);

    EXPECT_EQ(parts.game->state(), GameStates::Home);
    ASSERT_TRUE(parts.game->map);
    EXPECT_EQ(parts.game->map->GetGameObject()->GetName(), "Map0(Clone)");
    const nlohmann::json map0 = ReadContentJson("Maps/Map0");
    EXPECT_EQ(parts.game->map->GetStepMonsters().size(), map0["steps"][0]["enemies"].size());
    ASSERT_TRUE(parts.player->character);
    EXPECT_EQ(parts.player->character->GetGameObject()->GetName(), "Trainer(Clone)");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

// The beam goes along the held cube's up axis: once the trainer's arm has risen to aim, that axis
// must point where the trainer faces, or the beam misses what the player aims at.
TEST_F(MainSceneContent, TheTrainerAimsAHeldCubeWhereItFaces)
{
    Frames(3);
    Character* character = parts.player->character.Get();
    ASSERT_NE(character, nullptr);
    character->ChangeItem(*character->pfCaptureCube, -1);
    Frames(20);
    const AThrowable* cube = character->throwable.Get();
    ASSERT_NE(cube, nullptr);
    const engine::Vector3 forward = character->GetTransform().Forward();
    EXPECT_LT(glm::dot(cube->GetTransform().Up(), forward), 0.5f) << "the arm hangs: the cube points elsewhere";

    character->animator->SetBool("capturing", true);
    Frames(10);
    EXPECT_GT(glm::dot(cube->GetTransform().Up(), forward), 0.99f);
    EXPECT_GT(cube->GetTransform().GetPosition().y, 1.2f) << "held out at shoulder height";
}

}  // namespace
