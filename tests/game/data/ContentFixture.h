#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameManager.h"
#include "game/data/ContentTables.h"
#include "game/data/GameContent.h"
#include "game/data/ReadDataManager.h"
#include "game/data/ResourcesManager.h"
#include "LogCapture.h"

// A headless engine over a resources folder with the content's builders, a GameManager, the
// ResourcesManager (every numbered template built, as by the end of the launch splash) and the
// ReadDataManager, added, configured and linked by the scene builder's own calls. `errors` holds the
// error lines written while all of that loaded. With `buildAll` false the numbered templates are
// left as the scene's start leaves them: counted, none built.
struct ContentWorld {
    explicit ContentWorld(const std::filesystem::path& root, bool buildAll = true)
    {
        LogCapture log;
        engine::RoutineScheduler::Install(engine);
        engine::TweenManager::Install(engine);
        engine::PhysicsWorld::Install(engine);
        engine::NavMesh::Install(engine);
        engine::AnimationSystem::Install(engine);
        resources = &engine::Resources::Install(engine, root);
        GameContent::RegisterBuilders(*resources);

        engine::Scene& scene = engine.GetScene();
        gameManager = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
        engine::GameObject* holder = scene.CreateGameObject("ResourcesManager");
        holder->SetActive(false);
        settings = ContentTables::LoadResourcesSettings(*resources);
        const GameContent::DataServices services =
            GameContent::AddDataServices(scene, *resources, settings ? &*settings : nullptr, *holder);
        configured = services.configured;
        manager = services.resourcesManager;
        readData = services.readDataManager;
        gameManager->resourcesManager = manager;
        holder->SetActive(true);
        services.readDataRoot->SetActive(true);
        if (buildAll) manager->BuildAll();
        errors = log.Errors();
        loadLog = log.lines;
    }
    ~ContentWorld() { engine.Quit(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine.Frame(1.0f / 30.0f, time);
            time += 1.0 / 30.0;
        }
    }

    engine::Engine engine{7};
    engine::Resources* resources = nullptr;
    GameManager* gameManager = nullptr;
    ResourcesManager* manager = nullptr;
    ReadDataManager* readData = nullptr;
    std::optional<ContentTables::ResourcesSettings> settings;
    bool configured = false;  // the settings read and every template they name loaded
    std::vector<std::string> errors;
    std::vector<LogCapture::Line> loadLog;
    double time = 0;
};

inline std::filesystem::path ContentRoot()
{
    return std::filesystem::path(SPIRITPOD_SOURCE_DIR) / "assets" / "resources";
}

inline nlohmann::json ReadContentJson(const std::string& path)
{
    std::ifstream in(ContentRoot() / (path + ".json"));
    return nlohmann::json::parse(in);
}

// The shipped content, loaded once for the whole suite (the load is what start-up does).
class ShippedContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() { world = std::make_unique<ContentWorld>(ContentRoot()); }
    static void TearDownTestSuite() { world.reset(); }

    static inline std::unique_ptr<ContentWorld> world;
};
