#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "../UiPresses.h"
#include "../data/LogCapture.h"
#include "engine/app/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/capture/CaptureManager.h"
#include "game/channel/QvCanvas.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/MainScene.h"
#include "game/core/Map.h"
#include "game/core/Player.h"
#include "game/data/ResourcesManager.h"
#include "platform/channel_sdk/ChannelSdk.h"
#include "platform/game_utility/GameUtilityManager.h"

// The game as main.cpp builds it (MainScene::Build with no options) over the shipped content, on a
// fresh in-memory save, with the simulated channel SDK (every ad ready and successful; its overlays
// end by themselves, a video after its countdown) and a clock that moves only with the frames. The
// save can be prepared before the boot, as a returning player's would be. Presses go through the UI
// as a finger's would: a hidden or covered button cannot be pressed.
class ShippedGame : public ::testing::Test {
protected:
    static constexpr float FrameTime = 1.0f / 30.0f;

    ShippedGame()
    {
        engine::EngineServicesOptions options;
        options.resourceRoot = std::filesystem::path(SPIRITPOD_SOURCE_DIR) / "assets" / "resources";
        options.mute = true;
        options.manualClock = true;
        installed = services.Install(engine, nullptr, options);
        sdk = &platform::ChannelSdk::Install(engine);
        sdk->SetAutoFinish(true);
        utility = &platform::GameUtilityManager::Install(engine);
        store = engine.GetContext().Get<engine::PrefStore>();
    }
    ~ShippedGame() override { engine.Quit(); }

    // Starts the game on a save at `level`; runs its first frame (Home and the level's map). Today's
    // sign-in is saved as claimed, so that its panel (which opens by itself from level 2) covers
    // nothing the tests press.
    void Boot(int level = 1)
    {
        ASSERT_TRUE(installed);
        if (level != DataManager::DEFAULT_LEVEL) store->SetInt("LEVEL1", level);
        store->SetInt("SignInCurrentDay", 1);
        store->SetString("SignInDate", engine.GetContext().Get<engine::Clock>()->Now().ToString());
        parts = MainScene::Build(engine);
        game = parts.game;
        Frames(1);
        ASSERT_TRUE(game->map) << "the first frame builds the level's map";
    }
    // Boot, then the frames of the launch splash, which covers the game until it ends.
    void BootPastSplash(int level = 1)
    {
        Boot(level);
        for (int i = 0; i < 300 && !QvCanvas::IsLoadingSceneFinish; ++i) Frames(1);
        ASSERT_TRUE(QvCanvas::IsLoadingSceneFinish) << "the splash never finished";
        Frames(1);
    }
    // The save's slots before the boot, as records of (species id, or -1 for an empty slot; super).
    void SaveSlots(std::initializer_list<std::pair<int, bool>> slots)
    {
        nlohmann::json list = nlohmann::json::array();
        int id = 1;
        for (const auto& [species, super] : slots) {
            list.push_back({{"Id", id}, {"Sort", id}, {"MonsterId", species}, {"Type", super ? 1 : 0},
                            {"Life", super ? 5 : 3}, {"MonsterLife", 3}, {"MonsterTalent", 50}, {"Level", 4},
                            {"Hunger", 8}, {"HungerValue", 8}, {"Ultimate", false}, {"UltimateRequiredTimes", 0},
                            {"CustomName", ""}, {"WorkingType", 0}});
            ++id;
        }
        store->SetString("CAPTURES1", list.dump());
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i, time += FrameTime) engine.Frame(FrameTime, time);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / FrameTime + 0.5f)); }
    // Frames until `done` holds; false after `maxSeconds`.
    bool FramesUntil(const std::function<bool()>& done, float maxSeconds)
    {
        for (int i = 0; i < static_cast<int>(maxSeconds / FrameTime); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Runs frames until no channel overlay covers the game, and the frame its result arrives in.
    void FinishOverlays()
    {
        ASSERT_TRUE(FramesUntil([this] { return !sdk->IsOverlayOpen(); }, 15)) << "an overlay stays open";
        Frames(2);
    }

    engine::UISystem& Ui() { return *engine.GetContext().Get<engine::UISystem>(); }
    engine::GameObject* FindUi(std::string_view path) { return Ui().Find(path); }
    bool IsShown(std::string_view path)
    {
        const engine::GameObject* object = FindUi(path);
        return object && object->IsActiveInHierarchy();
    }
    // Presses the UI object at `path` as a finger would, then runs the frame that handles it.
    void Click(std::string_view path)
    {
        ASSERT_TRUE(ui_presses::Press(engine, path));
        Frames(1);
    }

    template <class T>
    T* MapAs() const
    {
        return game->map ? game->map->GetGameObject()->GetComponent<T>() : nullptr;
    }
    int SavedLevel() const { return parts.dataManager->GetLevel(); }

    engine::Engine engine{5};
    LogCapture log;
    engine::EngineServices services;
    bool installed = false;
    platform::ChannelSdk* sdk = nullptr;
    platform::GameUtilityManager* utility = nullptr;
    engine::PrefStore* store = nullptr;
    MainScene::Parts parts;
    Game* game = nullptr;
    double time = 0;
};
