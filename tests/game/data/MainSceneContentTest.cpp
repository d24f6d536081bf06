#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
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
#include "game/monsters/Monster.h"
#include "game/monsters/MonsterLinks.h"
#include "platform/game_utility/GameUtilityManager.h"
#include "ContentFixture.h"

namespace {

// The main scene on the shipped content, wired as the scene builder wires the data services.
TEST(MainSceneContent, TheFirstHomeFrameShowsLevelOnesMapWithItsMonsters)
{
    engine::Engine engine{11};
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

    LogCapture log;
    engine::Ref<ResourcesManager> manager;
    MainScene::Options options;
    options.getMap = [&manager]() -> const engine::GameObject* {
        const Map* map = manager ? manager->GetMap() : nullptr;
        return map ? map->GetGameObject() : nullptr;
    };
    options.clearMapLast = [&manager] {
        if (manager) manager->mapLast(nullptr);
    };
    options.characterTemplate = resources.Load("Characters/Trainer");
    MainScene::Parts parts = MainScene::Build(engine, options);
    // The scene builder's part where it does not do it yet: the data services on their objects.
    engine::Scene& scene = engine.GetScene();
    engine::GameObject* holder = scene.Find("ResourcesManager");
    ASSERT_NE(holder, nullptr);
    manager = holder->GetComponent<ResourcesManager>();
    if (!manager) {
        manager = holder->AddComponent<ResourcesManager>();
        GameContent::ConfigureResourcesManager(*manager, resources);
    }
    ReadDataManager* readData = ReadDataManager::Instance();
    ASSERT_NE(readData, nullptr);
    GameContent::LinkServices(engine.GetContext(), *manager, readData);

    double time = 0;
    for (int i = 0; i < 3; ++i, time += 1.0 / 30.0) engine.Frame(1.0f / 30.0f, time);

    EXPECT_EQ(parts.game->state(), GameStates::Home);
    ASSERT_TRUE(parts.game->map);
    EXPECT_EQ(parts.game->map->GetGameObject()->GetName(), "Map0(Clone)");
    const nlohmann::json map0 = ReadContentJson("Maps/Map0");
    EXPECT_EQ(parts.game->map->GetStepMonsters().size(), map0["steps"][0]["enemies"].size());
    ASSERT_TRUE(parts.player->character);
    EXPECT_EQ(parts.player->character->GetGameObject()->GetName(), "Trainer(Clone)");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    engine.Quit();
}

}  // namespace
