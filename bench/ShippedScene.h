#pragma once

// The game as main.cpp starts it (--mute, a fresh save in memory, the packaged channel), for the
// benchmarks that time frames of the real scene: headless (no renderer), with the renderer on a back
// end that draws nothing, or in a window with its GL context.
#include <filesystem>
#include <memory>
#include <string>

#include "DrawnFrame.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/app/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "game/channel/QvCanvas.h"
#include "game/core/DataManager.h"
#include "game/core/MainScene.h"
#include "platform/channel_sdk/ChannelSdk.h"
#include "platform/channel_sdk/ChannelSdkOptions.h"
#include "platform/game_utility/GameUtilityManager.h"

namespace bench {

enum class Drawing {
    None,         // as `spiritpod --headless`: no renderer at all
    NullBackend,  // the renderer and the UI draw list built, submitted to a back end that draws nothing
    Window,       // the real window and GL context
};

class ShippedScene {
public:
    static constexpr float FrameTime = 1.0f / 30.0f;
    // Seconds of game time the launch splash may take before the player can start a level.
    static constexpr float SplashTimeout = 30.0f;

    // Builds the scene with its save at `level` and runs its first frames up to the end of the launch
    // splash: the home screen of that level, its map behind it. `error` says what failed.
    ShippedScene(Drawing drawing, int level)
    {
        engine::log::SetLevel(engine::log::Level::Warn);
        engine::AppOptions options;
        options.headless = drawing != Drawing::Window;
        options.mute = true;
        if (drawing == Drawing::Window) ChooseVideoDriver();
        app = std::make_unique<engine::Application>(engine, options);
        if (!app->Init()) {
            error = app->GetError();
            return;
        }
        if (drawing == Drawing::NullBackend)
            engine::Renderer::Install(engine, std::make_unique<engine::NullRenderBackend>());
        engine::EngineServicesOptions serviceOptions;
        serviceOptions.resourceRoot = Assets() / "resources";
        serviceOptions.mute = true;
        if (!services.Install(engine, app.get(), serviceOptions)) {
            error = services.GetError();
            return;
        }
        platform::ChannelSdk::Install(engine, platform::ChannelSdkOptions{}.Resolve(Assets() / "channel.json"));
        platform::GameUtilityManager::Install(engine);
        parts = MainScene::Build(engine);
        for (int l = DataManager::DEFAULT_LEVEL; l < level; ++l) parts.dataManager->NextLevel();
        Frames(2);  // the first frame enters Home and builds the level's map; the second starts it
        for (int frame = 0; !QvCanvas::IsLoadingSceneFinish; ++frame) {
            if (frame * FrameTime > SplashTimeout) {
                error = "the launch splash did not finish";
                return;
            }
            Frame();
        }
    }
    ~ShippedScene() { engine.Quit(); }

    static std::filesystem::path Assets() { return std::filesystem::path(SPIRITPOD_SOURCE_DIR) / "assets"; }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Frame()
    {
        realtime += FrameTime;
        engine.Frame(FrameTime, realtime);
    }
    // Seconds of one drawn frame, GPU work included (a window only).
    double DrawnFrame()
    {
        realtime += FrameTime;
        return TimeDrawnFrame(engine, app->GetWindow(), FrameTime, realtime);
    }

    std::string error;  // empty when the scene is up
    engine::Engine engine{1};
    std::unique_ptr<engine::Application> app;
    engine::EngineServices services;
    MainScene::Parts parts;
    double realtime = 0;
};

}  // namespace bench
