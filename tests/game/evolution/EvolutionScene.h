#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/capture/Capture.h"
#include "game/capture/CaptureManager.h"
#include "game/channel/QvCanvas.h"
#include "game/core/Game.h"
#include "game/core/MainScene.h"
#include "game/evolution/EvolutionManager.h"
#include "platform/channel_sdk/ChannelSdk.h"
#include "platform/channel_sdk/ChannelSdkOptions.h"
#include "platform/game_utility/GameUtilityManager.h"
#include "../data/LogCapture.h"

// The shipped game booted as main.cpp boots it (the engine's services over the shipped resources,
// the simulated channel SDK, the game-utility layer, MainScene::Build with no options), headless,
// on an in-memory store that holds the given slots before the scene loads them. The channel's ads
// are ready and end by themselves as in a driven run. With `drawn` a renderer draws every frame on
// the null back end, which keeps the views of the last frame.
//
// Species of the shipped catalogue used by the tests: 0 evolves into 1, 1 into 2, 2 is a final form.
class EvolutionScene {
public:
    static constexpr float FrameTime = 1.0f / 30.0f;
    static constexpr int FirstForm = 0, SecondForm = 1, FinalForm = 2;

    explicit EvolutionScene(const std::vector<Capture>& slots, bool drawn = false)
    {
        engine::EngineServicesOptions options;
        options.resourceRoot = std::filesystem::path(SPIRITPOD_SOURCE_DIR) / "assets" / "resources";
        options.mute = true;
        options.manualClock = true;
        services.Install(engine, nullptr, options);
        store = engine.GetContext().Get<engine::PrefStore>();
        store->SetString("CAPTURES1", nlohmann::ordered_json(slots).dump());
        const std::filesystem::path channelFile = options.resourceRoot.parent_path() / "channel.json";
        sdk = &platform::ChannelSdk::Install(engine, platform::ChannelSdkOptions{}.Resolve(channelFile));
        sdk->SetAutoFinish(true);
        platform::GameUtilityManager::Install(engine);
        if (drawn) backend = &static_cast<engine::NullRenderBackend&>(
                       engine::Renderer::Install(engine, std::make_unique<engine::NullRenderBackend>()).GetBackend());
        parts = MainScene::Build(engine);
        Frames(1);  // the first frame enters Home
    }
    ~EvolutionScene() { engine.Quit(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i, time += FrameTime) engine.Frame(FrameTime, time);
    }
    // Runs frames until `done` holds; the seconds of game time that took, or -1 after `limit`.
    double RunUntil(const std::function<bool()>& done, double limit = 30)
    {
        for (int frame = 0; frame * FrameTime <= limit; ++frame) {
            if (done()) return frame * FrameTime;
            Frames(1);
        }
        return -1;
    }
    // Runs frames for `seconds` of game time (whole frames).
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / FrameTime))); }
    // Lets the launch splash end, so that the UI takes presses.
    void FinishSplash() { RunUntil([] { return QvCanvas::IsLoadingSceneFinish; }, 10); }

    // Presses and releases the middle of the UI object at `path`, then runs the frame that handles
    // it. Fails when the object is missing, hidden or covered.
    void Click(std::string_view path)
    {
        engine::UISystem& ui = *engine.GetContext().Get<engine::UISystem>();
        ui.UpdateLayout();
        engine::GameObject* target = ui.Find(path);
        ASSERT_NE(target, nullptr) << path;
        ASSERT_TRUE(target->IsActiveInHierarchy()) << path << " is hidden";
        const engine::Vector2 at = engine::RectTransform::Of(*target)->GetScreenRect().Center();
        const engine::GameObject* hit = ui.Raycast(at);
        ASSERT_TRUE(hit && (hit == target || hit->IsChildOf(*target)))
            << path << " is covered by " << (hit ? hit->GetPath() : std::string("nothing"));
        engine::Input& input = *engine.GetContext().Get<engine::Input>();
        input.PushPointerDown(engine::MouseFingerId, at);
        input.PushPointerUp(engine::MouseFingerId, at);
        Frames(1);
    }

    EvolutionManager& Stage() const { return *parts.game->evolutionManager; }
    std::shared_ptr<Capture> Slot(int id) const { return parts.captureManager->GetCapture(id); }
    // The saved record of slot `id` (the save holds the slots in slot order).
    nlohmann::json Saved(int id) const
    {
        for (const auto& record : nlohmann::json::parse(store->GetString("CAPTURES1", "[]")))
            if (record.value("Id", 0) == id) return record;
        return nullptr;
    }

    LogCapture log;
    engine::Engine engine{5};
    engine::EngineServices services;
    engine::PrefStore* store = nullptr;
    platform::ChannelSdk* sdk = nullptr;
    engine::NullRenderBackend* backend = nullptr;
    MainScene::Parts parts;
    double time = 0;
};

// A slot record holding `monsterId`, as a save would hold it.
inline Capture Holding(int id, int monsterId, int level, int talent)
{
    Capture c(id, id, monsterId);
    c.Level = level;
    c.MonsterTalent = talent;
    c.Hunger = 8;
    return c;
}
