#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/CaptureUiBuilder.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/capture/MonsterInventory.h"
#include "game/capture/BEmptyCaptureCube.h"
#include "game/capture/BtCaptureCube.h"
#include "game/capture/FreeCaptiveTips.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/core/MenuArt.h"
#include "game/core/MenuWidgets.h"
#include "game/core/Player.h"
#include "game/data/MonsterDataContent.h"
#include "game/data/ReadDataManager.h"
#include "game/data/ResourcesManager.h"
#include "game/monsters/Monster.h"
#include "game/widgets/ScrollDragItem.h"
#include "platform/channel_sdk/ChannelSdk.h"

// Talent bands of the tests, probabilities 70, 20, 10: a roll of 100 is the top band (90..100),
// 90..99 the middle one (60..89), the rest the lowest (10..59).
inline std::shared_ptr<MonsterTalent> TestTalentBands()
{
    auto talent = std::make_shared<MonsterTalent>();
    talent->talentAttributes = {
        {10, 60, 70, engine::Color{0.6f, 0.6f, 0.6f, 1}},
        {60, 90, 20, engine::Color{0.2f, 0.5f, 1, 1}},
        {90, 101, 10, engine::Color{1, 0.6f, 0, 1}},
    };
    return talent;
}

// A main scene reduced to what the capture slots and their buttons need, on an in-memory store
// and a headless UI (624 x 1344 window, half the reference size): GameManager, DataManager,
// CaptureManager, a Game and a Player whose objects never run (the tests set the game state and
// the player state themselves), and the capture UI built under a canvas.
//
// Species: catalogue templates made here, each a Monster on a detached object, with a row of the
// monster table (ReadDataManager's, filled at Boot). Saved slots given to Boot are stored before the
// CaptureManager loads them. Ads come from the simulated channel SDK, none ready until a test says.
class CaptureScene {
public:
    struct Species {
        int id;
        std::string name;
        int previous = -1;  // the species it evolves from
        int next = -1;      // the species it evolves into
        int upTimesNotEnv = 3;
        int upTimesEnv = 5;
    };

    explicit CaptureScene(std::uint32_t seed = 7) : engine(seed)
    {
        NVBehaviour::HasInit = false;  // the registry is per process: every scene fills it anew
        BEmptyCaptureCube::IsSuper = false;
        ScrollDragItem::IsDirty = false;
        store = &engine::PrefStore::Install(engine, engine::PrefStore::CreateInMemory());
        // A player past the tutorial; the tutorial's own tests clear these.
        for (const char* step : {"Tuto_FirstGame", "Tuto_MonsterCapture", "Tuto_HomeLand"}) store->SetInt(step, 1);
        engine::RoutineScheduler::Install(engine);
        engine::TweenManager::Install(engine);
        engine::UISystem::Options options;
        options.buildDrawList = false;
        ui = &engine::UISystem::Install(engine, options);
        input = &engine::Input::Install(engine);
        engine::EventSystem::Install(engine);
        // The simulated channel, as the ad facade reaches it: no placement ready unless a test says so;
        // ads end by themselves.
        sdk = &platform::ChannelSdk::Install(engine);
        sdk->SetPlacementReady(platform::ChannelConfig::AllPlacements, false);
        sdk->SetAutoFinish(true);
    }

    void AddSpecies(const Species& s)
    {
        auto object = std::make_unique<engine::GameObject>("Monster" + std::to_string(s.id));
        auto* monster = object->AddComponent<Monster>();
        monster->monsterId = s.id;
        monster->monsterCustomization.name = s.name;
        monster->evolutions.previousEvolution.id = s.previous;
        monster->evolutions.nextEvolution.id = s.next;
        species[s.id] = std::move(object);
        MonsterDataContent row;
        row.UpTimesNotEnv = s.upTimesNotEnv;
        row.UpTimesEnv = s.upTimesEnv;
        rows[s.id] = row;
    }
    Monster* GetSpecies(int id) const { return species.at(id)->GetComponent<Monster>(); }

    // Stores `saved` as the slot list (none: a new player), builds the scene and runs one frame.
    void Boot(const std::vector<Capture>& saved = {}, bool withUi = true)
    {
        if (!saved.empty()) store->SetString("CAPTURES1", nlohmann::ordered_json(saved).dump());
        engine::Scene& scene = engine.GetScene();
        engine::GameObject* main = scene.CreateGameObject("Main");
        main->SetActive(false);
        manager = main->AddComponent<GameManager>();
        data = main->CreateChild("DataManager")->AddComponent<DataManager>();
        captures = main->CreateChild("CaptureManager")->AddComponent<CaptureManager>();
        captures->monsterTalent = TestTalentBands();
        engine::GameObject* idle = main->CreateChild("Idle");
        idle->SetActive(false);  // Game and Player are used for their fields and state only
        game = idle->CreateChild("Game")->AddComponent<Game>();
        player = idle->CreateChild("Player")->AddComponent<Player>();
        readData = main->CreateChild("ReadDataManager")->AddComponent<ReadDataManager>();
        resources = main->CreateChild("ResourcesManager")->AddComponent<ResourcesManager>();
        manager->resourcesManager = resources;
        manager->dataManager = data;
        manager->captureManager = captures;
        manager->game = game;
        manager->player = player;
        if (withUi) {
            canvas = scene.CreateGameObject("Canvas", main);
            canvas->AddComponent<engine::RectTransform>();
            canvas->AddComponent<engine::Canvas>();
            static MenuArt art;  // drawn once for the test program
            MenuWidgets widgets(art);
            const CaptureUiBuilder::Result built = CaptureUiBuilder::Build(*canvas, widgets);
            inventory = built.monsterInventory;
            panel = built.menuAllCaptures;
            tips = built.freeCaptiveTips;
            game->menuAllCaptures = panel;
            player->monsterInventory = inventory;
        }
        main->SetActive(true);
        for (const auto& [id, row] : rows) readData->MonsterDataContents.Set("Monster" + std::to_string(id), row);
        // After the manager's Awake, which loads what the (absent) resources folder holds.
        for (const auto& [id, object] : species) resources->AddMonster(id, *object->GetComponent<Monster>());
        if (withUi) {
            panel->GetGameObject()->SetActive(true);  // as Game does at start-up: it initialises, then hides
            inventory->Display();                      // as each new map does
        }
        Step();
    }

    void SetReady(std::string_view placement, bool ready) { sdk->SetPlacementReady(placement, ready); }
    // How the placement's next ads end.
    void SetResult(std::string_view placement, platform::AdResult result) { sdk->SetPlacementResult(placement, result); }
    int Shows(std::string_view placement) const { return sdk->GetShowCount(placement); }
    // Runs frames until no ad covers the game and its result has arrived (a rewarded video takes 5 s).
    void FinishAds()
    {
        for (int i = 0; i < 400 && sdk->IsOverlayOpen(); ++i) Step();
        Step(2);
        ASSERT_FALSE(sdk->IsOverlayOpen());
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(1.0f / 30.0f, time);
            time += 1.0 / 30.0;
        }
    }

    // The saved slot list as JSON records, in saved order.
    nlohmann::ordered_json Saved() const { return nlohmann::ordered_json::parse(store->GetString("CAPTURES1", "[]")); }
    nlohmann::ordered_json InMemory() const
    {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& capture : captures->GetAllCaptures()) list.push_back(capture->ToJson());
        return list;
    }

    BtCaptureCube* BarButton(int index) const { return inventory->staticCaptureCubes.at(static_cast<std::size_t>(index)).Get(); }
    BEmptyCaptureCube* EmptyCube() const
    {
        return inventory->GetGameObject()->FindDescendant("BEmptyCaptureCube")->GetComponent<BEmptyCaptureCube>();
    }

    engine::Engine engine;
    engine::PrefStore* store = nullptr;
    engine::UISystem* ui = nullptr;
    engine::Input* input = nullptr;
    platform::ChannelSdk* sdk = nullptr;
    ResourcesManager* resources = nullptr;  // the species added, by id
    GameManager* manager = nullptr;
    DataManager* data = nullptr;
    ReadDataManager* readData = nullptr;
    CaptureManager* captures = nullptr;
    Game* game = nullptr;
    Player* player = nullptr;
    engine::GameObject* canvas = nullptr;
    MonsterInventory* inventory = nullptr;
    MenuAllCaptures* panel = nullptr;
    FreeCaptiveTips* tips = nullptr;

    std::map<int, std::unique_ptr<engine::GameObject>> species;
    std::map<int, MonsterDataContent> rows;
    double time = 0;
};

// A slot record as a save would hold it.
inline Capture Slot(int id, int monsterId = -1, int life = 3, int type = 0)
{
    Capture c(id, id);
    c.MonsterId = monsterId;
    c.Life = life;
    c.Type = type;
    if (monsterId != -1) c.CustomName = std::string();
    return c;
}
