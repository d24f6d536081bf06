#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "../UiPresses.h"
#include "../data/LogCapture.h"
#include "engine/app/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/capture/Capture.h"
#include "game/capture/CaptureManager.h"
#include "game/channel/QvCanvas.h"
#include "game/core/Cam.h"
#include "game/core/Game.h"
#include "game/core/MainScene.h"
#include "game/data/ResourcesManager.h"
#include "game/homeland/HomeLand.h"
#include "game/homeland/HomeLandMap.h"
#include "game/homeland/HomeLandProducer.h"
#include "game/homeland/MenuHomeLand.h"
#include "game/homeland/Producer.h"
#include "platform/channel_sdk/ChannelSdk.h"
#include "platform/channel_sdk/ChannelSdkOptions.h"
#include "platform/game_utility/GameUtilityManager.h"

// The whole game as main builds it (MainScene::Build over the shipped resources, the simulated
// channel SDK with its canvas, the game-utility layer), on a preference store in memory and a clock
// that moves only when told, starting on 2026/12/22 10:00:00. What a run saved before the launch is
// written with Save* before Boot. Rewarded videos end by themselves (successfully unless a result
// is set); presses go through the UI as a player's would.
class HomeLandWorld {
public:
    static constexpr float FrameTime = 1.0f / 30.0f;
    static inline const engine::DateTime Start{2026, 12, 22, 10, 0, 0};

    // One saved capture slot; a monster of species `monster` (-1: empty).
    struct Slot {
        int monster = 0;
        int hunger = 8;
        WorkingType work = WorkingType::None;
    };

    HomeLandWorld()
    {
        engine::EngineServicesOptions options;
        options.resourceRoot = std::filesystem::path(SPIRITPOD_SOURCE_DIR) / "assets" / "resources";
        options.mute = true;
        options.manualClock = true;
        services.Install(engine, nullptr, options);
        clock = engine.GetContext().Get<engine::Clock>();
        clock->Set(Start);
        sdk = &platform::ChannelSdk::Install(
            engine, platform::ChannelSdkOptions{}.Resolve(options.resourceRoot.parent_path() / "channel.json"));
        sdk->SetAutoFinish(true);
        platform::GameUtilityManager::Install(engine);
        store = engine.GetContext().Get<engine::PrefStore>();
        // A player past the tutorial.
        for (const char* step : {"Tuto_FirstGame", "Tuto_MonsterCapture", "Tuto_HomeLand"}) store->SetInt(step, 1);
    }
    ~HomeLandWorld() { engine.Quit(); }
    HomeLandWorld(const HomeLandWorld&) = delete;
    HomeLandWorld& operator=(const HomeLandWorld&) = delete;

    // --- before the launch ---
    void SaveSlots(const std::vector<Slot>& slots)
    {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            Capture record(static_cast<int>(i) + 1, static_cast<int>(i) + 1, slots[i].monster);
            record.Hunger = slots[i].hunger;
            record.WorkingType = slots[i].work;
            record.MonsterTalent = 50;
            list.push_back(record.ToJson());
        }
        store->SetString("CAPTURES1", list.dump());
    }
    // The home land's button is on the home screen from level 5.
    // The saved level; today's sign-in already claimed, so that its panel (which opens by itself on
    // the home screen from level 2) covers nothing the tests press.
    void SaveLevel(int level)
    {
        store->SetInt("LEVEL1", level);
        store->SetInt("SignInCurrentDay", 1);
        store->SetString("SignInDate", clock->Now().ToString());
    }

    // --- running ---
    // Builds the scene and plays past the launch splash.
    void Boot()
    {
        parts = MainScene::Build(engine);
        game = parts.game;
        land = NVBehaviour::HOMELAND.Get();
        for (int i = 0; i < 300 && !QvCanvas::IsLoadingSceneFinish; ++i) Frames(1);
        EXPECT_TRUE(QvCanvas::IsLoadingSceneFinish) << "the launch splash never finished";
        Frames(1);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i, realtime += FrameTime) engine.Frame(FrameTime, realtime);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / FrameTime + 0.5)); }
    // Runs frames until no channel overlay covers the game (a rewarded video takes 5 s), and the
    // frame after, which brings its result.
    void FinishOverlays()
    {
        for (int i = 0; i < 400 && sdk->IsOverlayOpen(); ++i) Frames(1);
        Frames(2);
        EXPECT_FALSE(sdk->IsOverlayOpen());
    }

    // --- the UI ---
    engine::UISystem& Ui() { return *engine.GetContext().Get<engine::UISystem>(); }
    engine::GameObject* FindUi(std::string_view path) { return Ui().Find(path); }
    bool IsShown(std::string_view path) { return ui_presses::IsShown(Ui(), path); }
    std::string TextOf(std::string_view path) { return ui_presses::TextOf(Ui(), path); }
    std::string Toast()
    {
        const QvCanvas* canvas = QvCanvas::Instance.Get();
        if (!canvas || !canvas->objTips || !canvas->objTips->IsActiveInHierarchy() || !canvas->txtTips) return "";
        return canvas->txtTips->GetVisibleText();
    }
    // A press and release where a finger would press the UI object, and the frame that handles
    // it. Fails the test (false) when the object is missing, hidden or covered.
    bool Click(std::string_view path)
    {
        Ui().UpdateLayout();
        engine::GameObject* target = FindUi(path);
        if (!target || !target->IsActiveInHierarchy()) {
            ADD_FAILURE() << path << (target ? " is hidden" : " is missing");
            return false;
        }
        const engine::Vector2 at = engine::RectTransform::Of(*target)->GetScreenRect().Center();
        const engine::GameObject* hit = Ui().Raycast(at);
        if (!hit || (hit != target && !hit->IsChildOf(*target))) {
            ADD_FAILURE() << path << " is covered by " << (hit ? hit->GetPath() : std::string("nothing"));
            return false;
        }
        Press(at, at, 1);
        return true;
    }
    // A finger down at `from`, moved in a straight line to `to` over `frames` frames, and lifted.
    void Press(const engine::Vector2& from, const engine::Vector2& to, int frames)
    {
        engine::Input& input = *engine.GetContext().Get<engine::Input>();
        input.PushPointerDown(engine::MouseFingerId, from);
        Frames(1);
        for (int i = 1; i < frames; ++i) {
            input.PushPointerMove(engine::MouseFingerId, from + (to - from) * (static_cast<float>(i) / frames));
            Frames(1);
        }
        input.PushPointerUp(engine::MouseFingerId, to);
        Frames(1);
    }
    // Where the game camera sees a point of the world, in window pixels.
    engine::Vector2 OnScreen(const engine::Vector3& world)
    {
        const engine::Vector3 point = parts.cam->Camera->WorldToScreenPoint(world);
        return {point.x, point.y};
    }

    // --- the home land ---
    bool EnterHomeLand()
    {
        const bool clicked = Click("MenuHome/bHomeLand");
        Frames(1);
        return clicked && game->state() == GameStates::HomeLand && map();
    }
    HomeLandMap* map() const { return land ? land->homeLandMap.Get() : nullptr; }
    MenuHomeLand* menu() const { return game->menuHomeLand.Get(); }
    HomeLandProducer* producer(int index) const { return land->GetHomeLandProducer(index); }
    ResourcesManager* resources() const { return parts.resourcesManager; }
    std::shared_ptr<Capture> slot(int id) const { return parts.captureManager->GetCapture(id); }
    // Taps the building of producer `index` where the camera shows it.
    void TapBuilding(int index)
    {
        const engine::Vector3 at = map()->GetProducer(index)->GetTransform().GetPosition() + engine::Vector3(0, 3, 0);
        const engine::Vector2 point = OnScreen(at);
        Press(point, point, 1);
    }
    // The saved record of slot `id` (ids from 1), as the game wrote it.
    nlohmann::json Saved(int id) const
    {
        return nlohmann::json::parse(store->GetString("CAPTURES1"))[static_cast<std::size_t>(id - 1)];
    }

    engine::Engine engine{5};
    LogCapture log;
    engine::EngineServices services;
    engine::Clock* clock = nullptr;
    platform::ChannelSdk* sdk = nullptr;
    engine::PrefStore* store = nullptr;
    MainScene::Parts parts;
    Game* game = nullptr;
    HomeLand* land = nullptr;
    double realtime = 0;
};
