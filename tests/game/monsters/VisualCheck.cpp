// Temporary: renders a fight and a beam to PNGs for a look. Not part of the suite.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/app/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/capture/CaptureLinks.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MonsterTalent.h"
#include "game/core/Character.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/MainScene.h"
#include "game/core/Map.h"
#include "game/core/Player.h"
#include "game/core/Step.h"
#include "game/core/Steps.h"
#include "game/data/MonsterDataContent.h"
#include "game/monsters/CaptureCube.h"
#include "game/monsters/CaptureCubeTemplates.h"
#include "game/monsters/CombatEffects.h"
#include "game/monsters/GenerateMonster.h"
#include "game/monsters/Monster.h"
#include "game/monsters/MonsterLinks.h"
#include "game/monsters/MonsterRig.h"
#include "platform/game_utility/GameUtilityManager.h"

using engine::GameObject;
using engine::Vector3;

// The DISABLED_ prefix keeps googletest from running it unless disabled tests are asked for. The
// assertions cover just setup and lookups; the outcome is four PNGs judged by eye. The app is
// stepped by hand, so the number of Step calls fixes the moment of a picture.
TEST(VisualCheck, DISABLED_FightAndBeam)
{
    // Both variables are set before Init, since SDL reads the video driver's name when it starts
    // its video part; the offscreen driver needs no display. The last argument, 1, replaces a
    // value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("XDG_RUNTIME_DIR", "/tmp", 1);
    engine::Engine engine(3);
    engine::AppOptions options;
    engine::Application app(engine, options);
    ASSERT_TRUE(app.Init()) << app.GetError();
    engine::EngineServices services;
    ASSERT_TRUE(services.Install(engine, &app, {}));
    platform::GameUtilityManager::Install(engine);
    auto& links = MonsterLinks::Install(engine);
    auto& captureLinks = CaptureLinks::Install(engine);
    // This one row answers for both species. The link returns the address of this local, so the
    // row has to stay in the test's own scope.
    MonsterDataContent row;
    row.ListUpValuesNotEnv = {20, 40};
    captureLinks.getMonsterRow = [&](const Monster&) { return &row; };

    auto cubes = CaptureCubeTemplates::Build();
    auto hit = CombatEffects::BuildHit();
    auto death = CombatEffects::BuildDeath();
    std::vector<std::unique_ptr<GameObject>> catalogue;
    const engine::Color colours[] = {{0.9f, 0.45f, 0.2f}, {0.3f, 0.6f, 0.95f}};
    // The monsters are templates built in code and owned by the catalogue, outside the scene. An
    // entry's index equals its monsterId, which the lookup below relies on.
    for (int id = 0; id < 2; ++id) {
        auto root = std::make_unique<GameObject>("Monster" + std::to_string(id));
        GameObject* body = root->CreateChild("Body");
        engine::MeshBuilder mesh;
        mesh.AddSphere(engine::MeshBuilder::Trs({0, 0.6f, 0}, {}, Vector3(0.9f)), colours[id]);
        // The two white spheres sit on the +z side, so a picture shows which way a monster is
        // turned.
        mesh.AddSphere(engine::MeshBuilder::Trs({0.2f, 0.85f, 0.38f}, {}, Vector3(0.15f)), engine::Color::White());
        mesh.AddSphere(engine::MeshBuilder::Trs({-0.2f, 0.85f, 0.38f}, {}, Vector3(0.15f)), engine::Color::White());
        body->AddComponent<engine::MeshRenderer>(mesh.Build(), engine::Material::Create(engine::Color::White()));
        auto* monster = root->AddComponent<Monster>();
        monster->monsterId = id;
        monster->hp = 6;
        monster->range = 1.6f;
        monster->monsterCustomization.name = "怪";
        monster->monsterCustomization.color = colours[id];
        MonsterRig::Options rig;
        rig.fxHit = hit.get();
        rig.fxDeath = death.get();
        MonsterRig::Equip(*root, *monster, rig);
        catalogue.push_back(std::move(root));
    }
    // Ids wrap round the two entries, so 3 gives entry 1. The cast to an unsigned type keeps a
    // negative id in range as well: -1 becomes the largest size_t, which is odd, and gives entry
    // 1.
    links.getMonster = [&](int id) { return catalogue[static_cast<std::size_t>(id) % 2]->GetComponent<Monster>(); };

    auto map = std::make_unique<GameObject>("Map0");
    GameObject* steps = map->CreateChild("Steps");
    steps->AddComponent<Steps>();
    GameObject* step = steps->CreateChild("Step0");
    step->AddComponent<::Step>();
    step->CreateChild("Landing");
    for (float x : {-1.5f, 1.5f}) {
        GameObject* marker = step->CreateChild("Marker");
        marker->GetTransform().SetLocalPosition({x, 0, 9});
        // Half a turn about y makes the markers at z = 9 look back towards the origin and the
        // ally's cube at z = 5.
        marker->GetTransform().SetLocalRotation(engine::math::FromEuler({0, 180, 0}));
        marker->AddComponent<GenerateMonster>()->id = 0;
    }
    GameObject* ground = map->CreateChild("Ground");
    // Lowering the box by half its height of 1 puts its top at y = 0, the height of the navigation
    // rectangle added below.
    ground->GetTransform().SetLocalPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>(Vector3(40, 1, 40));
    engine::MeshBuilder plane;
    plane.AddBox(engine::MeshBuilder::Trs({0, 0, 0}, {}, {40, 1, 40}), engine::Color(0.45f, 0.7f, 0.35f));
    ground->AddComponent<engine::MeshRenderer>(plane.Build(), engine::Material::Create(engine::Color::White()));
    map->AddComponent<Map>();
    engine::NavMeshGeometry geometry;
    geometry.AddGroundRect({0, 0, 0}, 40, 40);
    engine.GetContext().Get<engine::NavMesh>()->AddSurface({}, geometry, "ground");

    MainScene::Options sceneOptions;
    sceneOptions.getMap = [&] { return map.get(); };
    sceneOptions.captureCubeTemplate = cubes.captureCube.get();
    sceneOptions.superCaptureCubeTemplate = cubes.superCaptureCube.get();
    auto talent = std::make_shared<MonsterTalent>();
    talent->talentAttributes = {TalentAttribute{0, 100, 100, engine::Color::White()}};
    sceneOptions.monsterTalent = talent;
    MainScene::Parts parts = MainScene::Build(engine, sceneOptions);
    for (int i = 0; i < 3; ++i) app.Step();
    parts.dataManager->NextLevel();
    parts.game->SetState(Game::States::Playing);
    auto slot = parts.captureManager->AddCapture(1);
    // An ally released in front of the trainer.
    GameObject* cubeObject = engine.GetScene().Instantiate(*cubes.captureCube, {0, 0.3f, 5}, {1, 0, 0, 0},
                                                           parts.game->map->GetGameObject());
    auto* cube = cubeObject->GetComponent<CaptureCube>();
    cube->SetCaptureId(slot->Id);
    // Species 1 is the blue catalogue entry while the markers use species 0, the orange one, so
    // the two sides can be told apart. The cube and its monster both get the slot's id.
    cube->SetMonsterToSpawn(links.GetMonster(1), slot->Id);
    cube->SpawnMonster();
    for (int i = 0; i < 40; ++i) app.Step();
    auto* renderer = app.GetRenderer();
    ASSERT_NE(renderer, nullptr);
    // The request comes before the step that draws the frame. The second picture follows after six
    // more steps and so shows the fight seven frames later.
    renderer->RequestScreenshot("/work/scratch/monsters/fight.png");
    app.Step();
    for (int i = 0; i < 6; ++i) app.Step();
    renderer->RequestScreenshot("/work/scratch/monsters/fight2.png");
    app.Step();

    // The empty cube in hand, its up turned forward, and the beam.
    Character* character = parts.player->character.Get();
    character->captureCubePos->GetTransform().SetRotation(engine::math::FromEuler({90, 0, 0}));
    character->ChangeItem(*cubes.captureCube, 1);
    for (int i = 0; i < 20; ++i) app.Step();
    // The held item is kept as a more general type. The cast gives null for another item or an
    // empty hand, and the assertion then ends the test before the pointer is used.
    auto* held = dynamic_cast<CaptureCube*>(character->throwable.Get());
    ASSERT_NE(held, nullptr);
    held->StartCapture();
    for (int i = 0; i < 8; ++i) app.Step();
    renderer->RequestScreenshot("/work/scratch/monsters/beam.png");
    app.Step();
    // The point lies 1 above the monster's origin, which is at its feet: the body sphere is
    // centred 0.6 above it.
    held->CantCapture(parts.game->map->GetStepMonsters().front()->GetTransform().GetPosition() + Vector3(0, 1, 0),
                      parts.game->map->GetStepMonsters().front()->GetGameObject());
    for (int i = 0; i < 10; ++i) app.Step();
    renderer->RequestScreenshot("/work/scratch/monsters/cross.png");
    app.Step();
    // Called while app and its renderer still exist; app is destroyed when the test returns.
    renderer->FlushScreenshots();
}
