#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/capture/BtCaptureCube.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/capture/MonsterTalent.h"
#include "game/core/Character.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/core/Map.h"
#include "game/core/MenuFailCapture.h"
#include "game/core/Player.h"
#include "game/core/Step.h"
#include "game/core/Steps.h"
#include "game/core/TrainerTemplate.h"
#include "game/data/MonsterDataContent.h"
#include "game/data/ReadDataManager.h"
#include "game/data/ResourcesManager.h"
#include "game/monsters/CaptureCube.h"
#include "game/monsters/CaptureCubeTemplates.h"
#include "game/monsters/CombatEffects.h"
#include "game/monsters/GenerateMonster.h"
#include "game/monsters/LegendaryMonster.h"
#include "game/monsters/Monster.h"
#include "game/monsters/MonsterRig.h"
#include "../OneMapForEveryLevel.h"
#include "platform/game_utility/GameUtilityManager.h"

namespace monsters_test {

using engine::GameObject;
using engine::Vector3;

// A level reduced to what fights and captures need: the bootstrap, save data in memory, the
// capture slots with their collection panel, the trainer, the game and a one-step map on a 40 m
// square of baked ground (with its collider), stepped at the headless loop's 1/30 s.
//
// Species of the primitive catalogue: 0 a first form (evolves into 1), 1 its second form, 2 a
// legendary monster. Their stats are set per test before the map is built (species[...]).
class MonsterFixture : public ::testing::Test {
protected:
    static constexpr float FrameTime = 1.0f / 30.0f;

    struct Species {
        float hp = 10;
        float range = 2;
        float attackSpeed = 1;
        float damages = 1;
        float speed = 2;
    };

    // A wild monster placed on the step: a GenerateMonster marker the map template carries.
    struct Wild {
        int id = 0;
        Vector3 position{0, 0, 0};
    };

    MonsterFixture()
    {
        engine::RoutineScheduler::Install(engine);
        engine::TweenManager::Install(engine);
        engine::PhysicsWorld::Install(engine);
        nav = &engine::NavMesh::Install(engine);
        engine::AnimationSystem::Install(engine);
        engine::Input::Install(engine);
        engine::PrefStore& prefs = engine::PrefStore::Install(engine, engine::PrefStore::CreateInMemory());
        // A player past the tutorial.
        for (const char* step : {"Tuto_FirstGame", "Tuto_MonsterCapture", "Tuto_HomeLand"}) prefs.SetInt(step, 1);
        utility = &platform::GameUtilityManager::Install(engine);
        cubes = CaptureCubeTemplates::Build();
        hitFx = CombatEffects::BuildHit();
        deathFx = CombatEffects::BuildDeath();

        row.UltimateValues = 150;
        row.ListUpValuesNotEnv = {20, 40, 60};
        row.ListUpValuesEnv = {30, 50};

        engine::NavMeshGeometry ground;
        ground.AddGroundRect({0, 0, 0}, 40, 40);
        nav->AddSurface(engine::NavMeshBuildSettings{}, ground, "test ground");
    }

    ~MonsterFixture() override { NVBehaviour::HasInit = false; }

    engine::Scene& scene() { return engine.GetScene(); }
    engine::Time& time() { return engine.GetTime(); }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            _realtime += FrameTime;
            engine.Frame(FrameTime, _realtime);
        }
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / FrameTime + 0.5f)); }
    // Steps until `done` holds; the game time that took, or -1 after maxSeconds.
    float StepUntil(const std::function<bool()>& done, float maxSeconds)
    {
        const int frames = static_cast<int>(maxSeconds / FrameTime);
        for (int i = 1; i <= frames; ++i) {
            Step();
            if (done()) return static_cast<float>(i) * FrameTime;
        }
        return -1;
    }

    // Builds the catalogue, the map template and the scene, and runs the first frame (Home: the
    // map is built). `slots` empty slots exist; with `savedLevel` above 1 the save is advanced.
    void Boot(std::vector<Wild> wilds, int savedLevel = 1)
    {
        BuildCatalogue();
        mapTemplate = BuildMap(wilds);
        BuildScene();
        for (int level = 1; level < savedLevel; ++level) data->NextLevel();
        Step();
        ASSERT_TRUE(game->map) << "the first frame builds the map";
    }

    void Play() { game->SetState(Game::States::Playing); }

    engine::GameObject* StepObject() const { return game->map->steps->GetGameObject()->GetChild(0); }
    std::vector<Monster*> Wilds() const { return game->map->GetStepMonsters(); }

    // A new slot holding `speciesId`, as a gift would add it.
    std::shared_ptr<Capture> AddSlot(int speciesId, int talent = 50, int level = 1, bool ultimate = false)
    {
        std::shared_ptr<Capture> slot = captures->AddCapture(speciesId);
        captures->SetTalent(slot, talent);
        slot->Level = level;
        slot->Ultimate = ultimate;
        panel->AddCaptureButton(slot);
        return slot;
    }

    // A cube in the scene for the slot, as the slot bar hands it out (full when the slot holds a
    // monster), at `position` under the map.
    CaptureCube* MakeCube(int captureId, const Vector3& position, bool super = false)
    {
        const GameObject& source = super ? *cubes.superCaptureCube : *cubes.captureCube;
        GameObject* object = scene().Instantiate(source, position, engine::Quaternion(1, 0, 0, 0),
                                                 game->map->GetGameObject());
        auto* cube = object->GetComponent<CaptureCube>();
        cube->SetCaptureId(captureId);
        const std::shared_ptr<Capture> slot = captures->GetCapture(captureId);
        if (slot && slot->HasMonster()) cube->SetMonsterToSpawn(resources->GetMonster(slot->MonsterId), captureId);
        return cube;
    }

    // The slot's monster released at `position`: a cube put there and opened at once.
    Monster* Release(int captureId, const Vector3& position)
    {
        CaptureCube* cube = MakeCube(captureId, position);
        cube->SpawnMonster();
        return captures->GetInitialMonster(captureId);
    }

    static Vector3 PositionOf(const engine::Component* c) { return c->GetGameObject()->GetTransform().GetPosition(); }

    std::vector<Species> species{Species{}, Species{}, Species{}};
    MonsterDataContent row;

    engine::Engine engine{5};
    engine::NavMesh* nav = nullptr;
    platform::GameUtilityManager* utility = nullptr;
    CaptureCubeTemplates::Set cubes;
    std::unique_ptr<GameObject> hitFx, deathFx;
    std::vector<std::unique_ptr<GameObject>> catalogue;
    std::unique_ptr<GameObject> mapTemplate;
    std::unique_ptr<GameObject> trainerTemplate;
    std::unique_ptr<GameObject> buttonTemplate;

    GameManager* manager = nullptr;
    DataManager* data = nullptr;
    ResourcesManager* resources = nullptr;  // the species of the catalogue, by id
    ReadDataManager* readData = nullptr;    // the monster table: `row` for every species
    MenuFailCapture* failCapture = nullptr;
    CaptureManager* captures = nullptr;
    MenuAllCaptures* panel = nullptr;
    Player* player = nullptr;
    Game* game = nullptr;

private:
    std::unique_ptr<GameObject> BuildSpecies(int id)
    {
        const Species& s = species[static_cast<std::size_t>(id)];
        auto root = std::make_unique<GameObject>("Monster" + std::to_string(id));
        GameObject* body = root->CreateChild("Body");
        engine::MeshBuilder mesh;
        mesh.AddSphere(engine::MeshBuilder::Trs({0, 0.6f, 0}, {}, Vector3(0.9f)), engine::Color(0.9f, 0.5f, 0.2f));
        body->AddComponent<engine::MeshRenderer>(mesh.Build(), engine::Material::Create(engine::Color::White()));
        Monster* monster = id == 2 ? root->AddComponent<LegendaryMonster>() : root->AddComponent<Monster>();
        monster->monsterId = id;
        monster->hp = s.hp;
        monster->range = s.range;
        monster->attackSpeed = s.attackSpeed;
        monster->damages = s.damages;
        monster->monsterCustomization.name = "怪" + std::to_string(id);
        monster->monsterCustomization.color = engine::Color(0.2f, 0.6f, 1.0f);
        if (id == 0) monster->evolutions.nextEvolution.id = 1;
        if (id == 1) monster->evolutions.previousEvolution.id = 0;
        MonsterRig::Options options;
        options.speed = s.speed;
        options.fxHit = hitFx.get();
        options.fxDeath = deathFx.get();
        MonsterRig::Equip(*root, *monster, options);
        return root;
    }

    void BuildCatalogue()
    {
        catalogue.clear();
        for (int id = 0; id < static_cast<int>(species.size()); ++id) catalogue.push_back(BuildSpecies(id));
    }

    static std::unique_ptr<GameObject> BuildMap(const std::vector<Wild>& wilds)
    {
        auto root = std::make_unique<GameObject>("Map0");
        GameObject* steps = root->CreateChild("Steps");
        steps->AddComponent<Steps>();
        GameObject* step = steps->CreateChild("Step0");
        step->AddComponent<::Step>();
        step->CreateChild("Landing");
        for (const Wild& wild : wilds) {
            GameObject* marker = step->CreateChild("Marker");
            marker->GetTransform().SetLocalPosition(wild.position);
            marker->GetTransform().SetLocalRotation(engine::math::FromEuler({0, 180, 0}));  // facing the trainer
            marker->AddComponent<GenerateMonster>()->id = wild.id;
        }
        GameObject* ground = root->CreateChild("Ground");
        ground->GetTransform().SetLocalPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>(Vector3(40, 1, 40));
        root->AddComponent<Map>();
        return root;
    }

    GameObject* AddRoot(const char* name)
    {
        GameObject* root = scene().CreateGameObject(name);
        root->SetActive(false);
        return root;
    }

    void BuildScene()
    {
        auto talent = std::make_shared<MonsterTalent>();
        talent->talentAttributes = {TalentAttribute{0, 100, 100, engine::Color::White()}};

        trainerTemplate = TrainerTemplate::Build();
        Character* character = trainerTemplate->GetComponent<Character>();
        character->pfCaptureCube = cubes.captureCube.get();
        character->pfSuperCaptureCube = cubes.superCaptureCube.get();
        buttonTemplate = std::make_unique<GameObject>("BtCaptureCube");
        buttonTemplate->AddComponent<BtCaptureCube>();

        GameObject* managerRoot = AddRoot("GameManager");
        manager = managerRoot->AddComponent<GameManager>();
        manager->nvManager = utility;
        GameObject* dataRoot = AddRoot("DataManager");
        data = dataRoot->AddComponent<DataManager>();
        GameObject* readDataRoot = AddRoot("ReadDataManager");
        readData = readDataRoot->AddComponent<ReadDataManager>();
        GameObject* resourcesRoot = AddRoot("ResourcesManager");
        resources = resourcesRoot->AddComponent<ResourcesManager>();
        GameObject* captureRoot = AddRoot("CaptureManager");
        captures = captureRoot->AddComponent<CaptureManager>();
        captures->monsterTalent = talent;
        GameObject* playerRoot = AddRoot("Player");
        player = playerRoot->AddComponent<Player>();
        player->characterPrefab = trainerTemplate.get();
        GameObject* panelRoot = AddRoot("MenuAllCaptures");
        panel = panelRoot->AddComponent<MenuAllCaptures>();
        panel->pfBtCapture = buttonTemplate.get();
        panel->tButtons = panelRoot->CreateChild("Buttons");
        GameObject* gameRoot = AddRoot("Game");
        game = gameRoot->AddComponent<Game>();
        game->menuAllCaptures = panel;
        game->trash = gameRoot->CreateChild("Trash");
        // The failed-capture dialog without its buttons: its title and its close handler.
        GameObject* failRoot = gameRoot->CreateChild("MenuFailCapture");
        failRoot->SetActive(false);
        failCapture = failRoot->AddComponent<MenuFailCapture>();
        GameObject* title = failRoot->CreateChild("tTitle");
        title->AddComponent<engine::RectTransform>();
        failCapture->tTitle = title->AddComponent<engine::Text>();
        game->menuFailCapture = failCapture;

        manager->game = game;
        manager->dataManager = data;
        manager->resourcesManager = resources;
        manager->player = player;
        manager->captureManager = captures;
        for (GameObject* root : {managerRoot, dataRoot, readDataRoot, resourcesRoot, captureRoot, playerRoot, panelRoot, gameRoot})
            root->SetActive(true);
        // The species go into the resource manager after its Awake (which loads the absent resources
        // folder's); the game reaches them through the registry, as in the shipped scene.
        for (std::size_t id = 0; id < catalogue.size(); ++id)
            resources->AddMonster(static_cast<int>(id), *catalogue[id]->GetComponent<Monster>());
        OneMapForEveryLevel(*resources, *mapTemplate->GetComponent<Map>());
        // The monster table: the same row for every species.
        for (const std::unique_ptr<GameObject>& template_ : catalogue) readData->MonsterDataContents.Set(template_->GetName(), row);
    }

    double _realtime = 0;
};

}  // namespace monsters_test
