#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/channel/ChannelCanvas.h"
#include "game/channel/PopupExitGame.h"
#include "game/channel/QvCanvas.h"
#include "game/channel/SDKManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "platform/channel_sdk/ChannelSdk.h"
#include "platform/game_utility/GameUtilityManager.h"

// Collects the log lines of warning level and above written during its life.
class WarningCapture {
public:
    WarningCapture()
        : _id(engine::log::AddListener([this](engine::log::Level level, std::string_view message) {
              if (level >= engine::log::Level::Warn) lines.emplace_back(message);
          }))
    {
    }
    ~WarningCapture() { engine::log::RemoveListener(_id); }
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;

    std::size_t Count(std::string_view part) const
    {
        std::size_t n = 0;
        for (const std::string& line : lines) n += line.find(part) != std::string::npos;
        return n;
    }

    std::vector<std::string> lines;

private:
    std::uint64_t _id;
};

// A real engine stepped headless at 1/30 s with what the channel canvas lives on: prefs in memory,
// routines, tweens, input, the UI (no draw list) and its event system in a 624 x 1344 window, the
// simulated channel SDK and the game-utility layer; a bare main scene of GameManager and DataManager
// (so that the singletons and the saved level are found as in the game); then the channel canvas.
// One world per case: tables build one world per row.
class ChannelWorld {
public:
    static constexpr float FrameTime = 1.0f / 30.0f;

    struct Setup {
        platform::ChannelConfig config;
        ChannelCanvas::Options options;
        // Installs engine::Resources on this folder (the splash picture's).
        std::filesystem::path resourcesRoot;
    };

    explicit ChannelWorld(Setup setup = {})
        : sdk(platform::ChannelSdk::Install(engine, std::move(setup.config)))
    {
        engine::PrefStore& prefs = engine::PrefStore::Install(engine, engine::PrefStore::CreateInMemory());
        // A player past the tutorial.
        for (const char* step : {"Tuto_FirstGame", "Tuto_MonsterCapture", "Tuto_HomeLand"}) prefs.SetInt(step, 1);
        engine::RoutineScheduler::Install(engine);
        engine::TweenManager::Install(engine);
        platform::GameUtilityManager::Install(engine);
        if (!setup.resourcesRoot.empty()) engine::Resources::Install(engine, setup.resourcesRoot);

        engine::Scene& scene = engine.GetScene();
        engine::GameObject* managerRoot = scene.CreateGameObject("GameManager");
        managerRoot->SetActive(false);
        auto* manager = managerRoot->AddComponent<GameManager>();
        engine::GameObject* dataRoot = scene.CreateGameObject("DataManager");
        dataRoot->SetActive(false);
        dataManager = dataRoot->AddComponent<DataManager>();
        manager->dataManager = dataManager;
        managerRoot->SetActive(true);
        dataRoot->SetActive(true);

        parts = ChannelCanvas::Build(engine, setup.options);
        Step();
    }
    ~ChannelWorld()
    {
        engine.Quit();
    }
    ChannelWorld(const ChannelWorld&) = delete;
    ChannelWorld& operator=(const ChannelWorld&) = delete;

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            realtime += FrameTime;
            engine.Frame(FrameTime, realtime);
        }
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 30.0 + 0.5)); }
    // Runs frames until the launch splash has finished (about 4 s).
    void FinishSplash()
    {
        for (int i = 0; i < 300 && !QvCanvas::IsLoadingSceneFinish; ++i) Step();
        ASSERT_TRUE(QvCanvas::IsLoadingSceneFinish) << "the splash never finished";
    }

    // Presses and releases the mouse at the middle of the UI object at `path`, as a player would, and
    // runs the frame that handles it. Fails the test when the object is missing, inactive or covered.
    void Click(std::string_view path)
    {
        ui.UpdateLayout();
        engine::GameObject* target = ui.Find(path);
        ASSERT_NE(target, nullptr) << path;
        ASSERT_TRUE(target->IsActiveInHierarchy()) << path;
        const engine::Vector2 at = engine::RectTransform::Of(*target)->GetScreenRect().Center();
        const engine::GameObject* hit = ui.Raycast(at);
        ASSERT_TRUE(hit && (hit == target || hit->IsChildOf(*target)))
            << path << " is covered by " << (hit ? hit->GetPath() : std::string("nothing"));
        input.PushPointerDown(engine::MouseFingerId, at);
        input.PushPointerUp(engine::MouseFingerId, at);
        Step();
    }
    void PressBack()
    {
        input.PushKeyDown(engine::Key::Back);
        Step();
        input.PushKeyUp(engine::Key::Back);
        Step();
    }
    bool IsShown(std::string_view path) const
    {
        const engine::GameObject* o = ui.Find(path);
        return o && o->IsActiveInHierarchy();
    }
    // The toast's text while it is up; none while it is hidden.
    std::optional<std::string> Toast() const
    {
        if (!IsShown("QvCanvas/objTips")) return std::nullopt;
        return ui.Find("QvCanvas/objTips/txtTips")->GetComponent<engine::Text>()->GetVisibleText();
    }
    float TimeScale() { return engine.GetTime().GetTimeScale(); }
    bool IsRectVisible(std::string_view placement) const { return sdk.Ads().IsRectVisible(placement); }

    engine::Engine engine{1};
    engine::Input& input = engine::Input::Install(engine);
    engine::UISystem& ui = engine::UISystem::Install(engine, {.buildDrawList = false});
    engine::EventSystem& events = engine::EventSystem::Install(engine);
    platform::ChannelSdk& sdk;
    DataManager* dataManager = nullptr;
    ChannelCanvas::Parts parts;
    double realtime = 0;
};
