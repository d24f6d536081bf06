#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include "../UiPresses.h"
#include "../data/LogCapture.h"
#include "engine/app/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/channel/GameBridge.h"
#include "game/channel/QvCanvas.h"
#include "game/channel/SDKManager.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/MainScene.h"
#include "game/data/ResourcesManager.h"
#include "game/monsters/Monster.h"
#include "game/rewards/AchivementController.h"
#include "game/rewards/SignInController.h"
#include "platform/channel_sdk/ChannelSdk.h"
#include "platform/game_utility/GameUtilityManager.h"

// The shipped game as main.cpp builds it (the engine's services over the shipped resources, the
// simulated channel SDK and the game-utility layer, then MainScene::Build with no options), headless
// on a preference file of the test's own (so that a second scene on the same file is a restart), with
// the clock standing still at Start until the test moves it (Run moves it with the frames), and the
// channel's ads ending by
// themselves with their placement's result, as in a driver run. The launch splash is waited out.
// Presses go through the UI as a player's would: a covered or hidden button cannot be clicked.
class RewardsScene {
public:
    static inline const engine::DateTime Start{2026, 12, 22, 10, 0, 0};

    explicit RewardsScene(const std::filesystem::path& prefsFile, const engine::DateTime& now = Start)
    {
        engine::EngineServicesOptions options;
        options.resourceRoot = std::filesystem::path(SPIRITPOD_SOURCE_DIR) / "assets/resources";
        options.prefsFile = prefsFile;
        options.mute = true;
        options.manualClock = true;
        installed = services.Install(engine, nullptr, options);
        clock = engine.GetContext().Get<engine::Clock>();
        clock->Set(now);
        store = engine.GetContext().Get<engine::PrefStore>();
        // A player past the tutorial.
        for (const char* step : {"Tuto_FirstGame", "Tuto_MonsterCapture", "Tuto_HomeLand"}) store->SetInt(step, 1);
        sdk = &platform::ChannelSdk::Install(engine);
        sdk->SetAutoFinish(true);
        platform::GameUtilityManager::Install(engine);
    }
    ~RewardsScene() { engine.Quit(); }

    // Stores the level, builds the scene and waits out the launch splash.
    void Boot(int level = 2)
    {
        if (level != DataManager::DEFAULT_LEVEL) store->SetInt("LEVEL1", level);
        MainScene::Options options;
        options.giftBag = giftBag;
        parts = MainScene::Build(engine, options);
        for (int i = 0; i < 300 && !QvCanvas::IsLoadingSceneFinish; ++i) Frames(1);
        ASSERT_TRUE(QvCanvas::IsLoadingSceneFinish);
        Frames(5);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i, time += 1.0 / 30.0) engine.Frame(1.0f / 30.0f, time);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 30 + 0.5f)); }
    // Frames with the clock running along, as in play.
    void Run(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 30 + 0.5f); ++i) {
            clock->Advance(1.0 / 30.0);
            Frames(1);
        }
    }
    // Runs frames until no channel overlay covers the game (a rewarded video takes 5 s).
    void FinishOverlays()
    {
        for (int i = 0; i < 400 && sdk->IsOverlayOpen(); ++i) Frames(1);
        Frames(2);  // results arrive on the next frame
        ASSERT_FALSE(sdk->IsOverlayOpen());
    }

    engine::UISystem& Ui() { return *engine.GetContext().Get<engine::UISystem>(); }
    engine::GameObject* FindUi(std::string_view path) { return Ui().Find(path); }
    bool IsShown(std::string_view path) { return ui_presses::IsShown(Ui(), path); }
    std::string TextOf(std::string_view path) { return ui_presses::TextOf(Ui(), path); }
    bool Interactable(std::string_view path)
    {
        const engine::GameObject* object = FindUi(path);
        const engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
        return button && button->IsInteractable();
    }
    // The toast on screen, "" when none shows.
    std::string Toast() const
    {
        const QvCanvas* canvas = QvCanvas::Instance.Get();
        if (!canvas || !canvas->objTips || !canvas->objTips->IsActiveInHierarchy() || !canvas->txtTips) return "";
        return canvas->txtTips->GetText();
    }

    // Presses and releases the middle of the UI object at `path` and runs the frame that handles it.
    // Fails when the object is missing, hidden or covered by something else.
    void Click(std::string_view path)
    {
        ASSERT_TRUE(ui_presses::Press(engine, path));
        Frames(1);
    }
    // Two presses of the button at `path` delivered within one frame (its listeners run twice).
    void DoublePress(std::string_view path) { ASSERT_TRUE(ui_presses::DoublePress(engine, path)); }

    int Pref(std::string_view key, int fallback = 0) const { return store->GetInt(key, fallback); }
    int Shows(std::string_view placement) const { return sdk->GetShowCount(placement); }
    const Monster* Species(int id) const { return parts.resourcesManager->GetMonster(id); }
    int SlotsHolding(int monsterId) const
    {
        int count = 0;
        for (const auto& capture : parts.captureManager->GetAllCaptures()) count += capture->MonsterId == monsterId;
        return count;
    }

    engine::Engine engine{5};
    engine::EngineServices services;
    bool installed = false;
    engine::Clock* clock = nullptr;
    engine::PrefStore* store = nullptr;
    platform::ChannelSdk* sdk = nullptr;
    MainScene::Parts parts;
    double time = 0;
    std::optional<GiftBagContent> giftBag;  // in place of the shipped gift bag, when set before Boot
};

// A preference file of the test's own, removed afterwards.
class TempPrefs {
public:
    TempPrefs()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        for (char& c : name)
            if (c == '/') c = '_';
        _dir = std::filesystem::temp_directory_path() / ("spiritpod-rewards-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    ~TempPrefs() { std::filesystem::remove_all(_dir); }
    std::filesystem::path File() const { return _dir / "prefs.db"; }

private:
    std::filesystem::path _dir;
};
