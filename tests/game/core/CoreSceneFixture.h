#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Screen.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/capture/CaptureManager.h"
#include "game/channel/QvCanvas.h"
#include "game/core/Game.h"
#include "game/core/MainScene.h"
#include "game/core/MenuArt.h"
#include "game/core/Map.h"
#include "game/core/MenuGame.h"
#include "game/core/MenuHome.h"
#include "game/core/MenuLose.h"
#include "game/core/MenuWin.h"
#include "game/core/Player.h"
#include "game/core/Character.h"
#include "game/core/Step.h"
#include "game/core/Steps.h"
#include "game/monsters/CaptureCube.h"
#include "game/monsters/Monster.h"
#include "../OneMapForEveryLevel.h"
#include "platform/game_utility/GameUtilityManager.h"

// One step of a test map: where the player lands and where its wild monsters stand.
struct StepLayout {
    engine::Vector3 landing{0, 0, 0};
    std::vector<engine::Vector3> enemies;
};

// The main scene booted headless on a fresh in-memory preference store, with the resource
// manager choosing, on every level, a map made of the given steps (ahead of the trainer along +Z) of bare wild monsters. The game's toasts and
// mini-video calls land on the channel canvas's own elements (AddToastCanvas).
class CoreSceneFixture : public ::testing::Test {
protected:
    static constexpr float FrameTime = 1.0f / 30.0f;

    CoreSceneFixture()
    {
        store = &engine::PrefStore::Install(engine, engine::PrefStore::CreateInMemory());
        // A player past the tutorial, as most tests are; the tutorial's own tests clear these.
        for (const char* step : {"Tuto_FirstGame", "Tuto_MonsterCapture", "Tuto_HomeLand"}) store->SetInt(step, 1);
        engine::RoutineScheduler::Install(engine);
        engine::TweenManager::Install(engine);
        engine::PhysicsWorld::Install(engine);
        engine::AnimationSystem::Install(engine);
        engine::Screen::Install(engine);
        engine::UISystem::Install(engine, {.screenSize = {624, 1344}, .buildDrawList = false});
        engine::EventSystem::Install(engine);
        engine::CameraRig::Install(engine);
        utility = &platform::GameUtilityManager::Install(engine);
    }

    ~CoreSceneFixture() override { engine.Quit(); }

    void Boot(const std::vector<StepLayout>& layout)
    {
        mapTemplate = BuildMap(layout);
        MainScene::Options options;
        options.menuArt = SharedMenuArt();
        parts = MainScene::Build(engine, options);
        OneMapForEveryLevel(*parts.resourcesManager, *mapTemplate->GetComponent<Map>());
        AddToastCanvas();
        game = parts.game;
        Frames(1);  // Game's first frame enters Home and builds the map
        cubeTemplate = parts.player->character->pfCaptureCube.Get();
    }

    // The channel canvas's toast and mini-video rectangle, the QvCanvas elements the game's
    // QvCanvas::ShowTips and ShowMiniVideo reach, for a scene built without the channel canvas (its
    // launch splash would cover the game for 4 s). The splash's state stays as the fixture set it.
    void AddToastCanvas()
    {
        const bool splashOver = QvCanvas::IsLoadingSceneFinish;
        engine::GameObject* root = engine.GetScene().CreateGameObject("QvCanvas");
        root->SetActive(false);
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        auto* other = root->AddComponent<QvCanvas>();
        auto* miniVideo = root->CreateChild("miniVideoRect")->AddComponent<engine::RectTransform>();
        miniVideo->SetAnchors({1, 0.62f}, {1, 0.62f});
        miniVideo->anchoredPosition = {-150, 0};
        miniVideo->sizeDelta = {220, 300};
        other->miniVideoRect = miniVideo;
        engine::GameObject* toast = root->CreateChild("objTips");
        toast->AddComponent<engine::RectTransform>();
        toast->AddComponent<QvCanvas>()->CanvasType = QvCanvasType::tips;
        engine::GameObject* text = toast->CreateChild("txtTips");
        text->AddComponent<engine::RectTransform>();
        other->objTips = toast;
        other->txtTips = text->AddComponent<engine::Text>();
        toast->SetActive(false);
        root->SetActive(true);
        QvCanvas::IsLoadingSceneFinish = splashOver;
    }
    // The toast on screen, empty when none shows.
    static std::string Toast()
    {
        const QvCanvas* canvas = QvCanvas::Instance.Get();
        if (!canvas || !canvas->objTips || !canvas->objTips->IsActiveInHierarchy() || !canvas->txtTips) return "";
        return canvas->txtTips->GetText();
    }
    // Takes the toast off the screen before its time, so that the next one can be told apart.
    static void ClearToast()
    {
        if (const QvCanvas* canvas = QvCanvas::Instance.Get(); canvas && canvas->objTips) canvas->objTips->SetActive(false);
    }

    // The menus' pictures, drawn once for the whole test program: every boot would draw the same.
    static std::shared_ptr<MenuArt> SharedMenuArt()
    {
        static const std::shared_ptr<MenuArt> art = std::make_shared<MenuArt>();
        return art;
    }

    // A map of the given steps; MapType is Map or one of the special maps built on it.
    template <class MapType = Map>
    static std::unique_ptr<engine::GameObject> BuildMap(const std::vector<StepLayout>& layout)
    {
        auto root = std::make_unique<engine::GameObject>("Map0");
        root->AddComponent<MapType>();
        engine::GameObject* steps = root->CreateChild("Steps");
        steps->AddComponent<Steps>();
        for (std::size_t i = 0; i < layout.size(); ++i) {
            engine::GameObject* step = steps->CreateChild("Step" + std::to_string(i));
            step->AddComponent<Step>();
            step->CreateChild("LandingPoint")->GetTransform().SetLocalPosition(layout[i].landing);
            for (const engine::Vector3& position : layout[i].enemies) {
                engine::GameObject* enemy = step->CreateChild("Monster");
                enemy->GetTransform().SetLocalPosition(position);
                enemy->AddComponent<Monster>();
            }
        }
        return root;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine.Frame(FrameTime, time);
            time += FrameTime;
        }
    }
    // Frames for `seconds` of game time (at time scale 1).
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / FrameTime))); }

    Map* CurrentMap() const { return game->map.Get(); }
    Step* StepAt(int index) const
    {
        return CurrentMap()->steps->GetGameObject()->GetChild(static_cast<std::size_t>(index))->GetComponent<Step>();
    }
    std::vector<Monster*> MonstersOf(int step) const
    {
        return StepAt(step)->GetGameObject()->GetComponentsInChildren<Monster>();
    }
    // Removes every wild monster of a step, as defeats and captures do.
    void ClearStep(int step)
    {
        for (Monster* monster : MonstersOf(step)) engine.GetScene().Destroy(monster->GetGameObject());
    }
    // A slot holding a species, with its monster out on the current map as an ally.
    Monster* ReleaseAlly(const engine::Vector3& position)
    {
        CaptureManager* captures = parts.captureManager;
        const std::shared_ptr<Capture> capture = captures->AddCapture(0);
        engine::GameObject* object = engine.GetScene().CreateGameObject("Ally", CurrentMap()->GetGameObject());
        object->GetTransform().SetPosition(position);
        auto* monster = object->AddComponent<Monster>();
        monster->CaptureIndex = capture->Id;
        captures->InitialMonster(capture->Id, monster);
        CurrentMap()->AddAllyMonsterAt(capture->Id);
        return monster;
    }

    engine::Engine engine{7};
    double time = 0;
    engine::PrefStore* store = nullptr;
    platform::GameUtilityManager* utility = nullptr;
    std::unique_ptr<engine::GameObject> mapTemplate;
    const engine::GameObject* cubeTemplate = nullptr;  // the ordinary capture cube
    MainScene::Parts parts;
    Game* game = nullptr;
};
