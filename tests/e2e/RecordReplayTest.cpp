// A player's first level, played with fingers pushed into a real window's SDL event queue while the
// recorder writes the play as a driver script; the game binary then replays the record headless on
// a fresh data directory, and both runs must end in the same dump. Needs a GL-capable SDL video
// driver (SDL_VIDEODRIVER=offscreen).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/DriverCommandSet.h"
#include "engine/app/DriverContext.h"
#include "engine/app/DriverScript.h"
#include "engine/app/EngineDriverCommands.h"
#include "engine/app/EngineServices.h"
#include "engine/app/InputRecorder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/MainScene.h"
#include "game/infra/GameDriverCommands.h"
#include "game/core/Character.h"
#include "game/core/Player.h"
#include "game/monsters/Monster.h"
#include "platform/channel_sdk/ChannelDriverCommands.h"
#include "platform/channel_sdk/ChannelSdk.h"
#include "platform/channel_sdk/ChannelSdkOptions.h"
#include "platform/game_utility/GameUtilityManager.h"

using namespace engine;

namespace {

constexpr std::uint32_t Seed = 7;
constexpr float FrameTime = 1.0f / 30.0f;
constexpr SDL_FingerID PlayerFinger = 3;

std::filesystem::path Assets()
{
    return std::filesystem::path(SPIRITPOD_SOURCE_DIR) / "assets";
}

std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class RecordReplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        log::SetLevel(log::Level::Warn);
        _dir = std::filesystem::path(::testing::TempDir()) / "record-replay";
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);

        AppOptions options;
        options.mute = true;
        options.fixedFrameTime = FrameTime;  // the frames a headless replay passes
        app = std::make_unique<Application>(engine, options);
        ASSERT_TRUE(app->Init()) << app->GetError();
        EngineServicesOptions serviceOptions;
        serviceOptions.prefsFile = _dir / "played" / PrefStore::DefaultFileName;
        serviceOptions.resourceRoot = Assets() / "resources";
        serviceOptions.mute = true;
        ASSERT_TRUE(services.Install(engine, app.get(), serviceOptions)) << services.GetError();
        platform::ChannelSdk::Install(engine, platform::ChannelSdkOptions{}.Resolve(Assets() / "channel.json"));
        platform::GameUtilityManager::Install(engine);
        // The day a driven run starts on, running with the frames as it does there.
        Clock& clock = *engine.GetContext().Get<Clock>();
        clock.SetMode(ClockMode::Frames);
        clock.Set(DateTime(2026, 12, 22, 10, 0, 0));
        engine.GetContext().Get<PrefStore>()->SetInt("Setting_Music", 0);  // a save that is not empty

        std::string error;
        std::unique_ptr<InputRecorder> opened = InputRecorder::Open(RecordFile(), error);
        ASSERT_TRUE(opened) << error;
        recorder = &InputRecorder::Install(engine, std::move(opened), Seed);
        MainScene::Build(engine);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own opening events
        ui = engine.GetContext().Get<UISystem>();
    }

    std::filesystem::path RecordFile() const { return _dir / "play.txt"; }
    const std::filesystem::path& Dir() const { return _dir; }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) app->Step();
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 30 + 0.5)); }

    // A finger event at a window pixel, in SDL's 0..1 of the window.
    void Touch(std::uint32_t type, const Vector2& pixel)
    {
        int width = 1, height = 1;
        SDL_GetWindowSize(app->GetWindow(), &width, &height);
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = PlayerFinger;
        e.tfinger.x = pixel.x / static_cast<float>(width);
        e.tfinger.y = pixel.y / static_cast<float>(height);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    // A quick press on the middle of the UI object at `path`.
    void Press(const std::string& path)
    {
        const GameObject* object = ui->Find(path);
        ASSERT_NE(object, nullptr) << path;
        const RectTransform* rect = RectTransform::Of(*object);
        const Vector2 centre = rect->LocalToScreen(rect->GetRect().Center());
        Touch(SDL_FINGERDOWN, centre);
        Frames(2);
        Touch(SDL_FINGERUP, centre);
        Frames(1);
    }

    void Hold(const Vector2& pixel, double seconds)
    {
        Touch(SDL_FINGERDOWN, pixel);
        Seconds(seconds);
        Touch(SDL_FINGERUP, pixel);
        Frames(1);
    }

    // A player's aim: the finger drags from the middle of the screen as far as the trainer needs to
    // turn towards the nearest monster, keeps still a few frames to see that it stays there, lifts.
    void Aim()
    {
        Scene& scene = engine.GetScene();
        const Player* player = scene.FindObjectOfType<Player>();
        ASSERT_TRUE(player && player->character.Get());
        Vector2 finger = ui->GetScreenSize() * 0.5f;
        Touch(SDL_FINGERDOWN, finger);
        Frames(1);
        int still = 0;
        for (int frame = 0; frame < GameDriverCommands::MaxAimFrames && still < 5; ++frame) {
            const Monster* target = GameDriverCommands::FindNearestMonster(
                scene, "Monster", player->character->GetTransform().GetPosition());
            ASSERT_NE(target, nullptr);
            const GameDriverCommands::AimStep aim = GameDriverCommands::NextAimStep(*player, *target);
            if (aim.facing && frame > 0) {
                ++still;
            } else {
                still = 0;
                finger += frame == 0 && aim.facing ? Vector2(1, 0) : aim.move;
                Touch(SDL_FINGERMOTION, finger);
            }
            Frames(1);
        }
        EXPECT_EQ(still, 5) << "the trainer did not come to face the monster";
        Touch(SDL_FINGERUP, finger);
        Frames(1);
    }

    // The driver's `dump` of the game as it stands, at the start of the next frame (where a
    // replay's last line runs).
    nlohmann::json DumpAtNextFrame(const std::filesystem::path& file)
    {
        DriverCommandSet commands;
        EngineDriverCommands::Register(commands);
        platform::ChannelDriverCommands::Register(commands);
        GameDriverCommands::Register(commands);
        DriverScriptParse parsed = DriverScript::Parse("dump " + file.string(), commands, "dump");
        EXPECT_TRUE(parsed.script) << parsed.error;
        DriverContext context(engine, commands, "dump");
        const DriverScript::Line& line = parsed.script->GetLines().front();
        bool dumped = false;
        const std::uint64_t handler = engine.AddPhaseHandler(FramePhase::BeginFrame, [&] {
            if (!dumped) line.command->handler(context, line.arguments);
            dumped = true;
        }, -2000);
        Frames(1);
        engine.RemovePhaseHandler(handler);
        EXPECT_FALSE(context.HasFailed()) << context.GetFailure()->message;
        return nlohmann::json::parse(ReadAll(file));
    }

    Engine engine{Seed};
    std::unique_ptr<Application> app;
    EngineServices services;
    InputRecorder* recorder = nullptr;
    UISystem* ui = nullptr;

private:
    std::filesystem::path _dir;
};

TEST_F(RecordReplayTest, ARecordedFirstLevelReplaysToTheSameDump)
{
    const Vector2 middle = ui->GetScreenSize() * 0.5f;
    Seconds(5);  // the launch splash
    Press("MenuHome/bPlay");
    Seconds(1);
    Press("MonsterInventory/BEmptyCaptureCube");
    Seconds(1);
    Aim();
    Hold(middle, 1.5);  // the beam rests on the monster: level 1 always catches
    Seconds(4);
    Press("MonsterInventory/staticCaptureCubes0");
    Seconds(1);
    Aim();  // the lift throws the new monster's cube
    Seconds(15);
    const nlohmann::json played = DumpAtNextFrame(Dir() / "played.json");
    recorder->Close();

    ASSERT_EQ(played["state"], "Win") << played.dump(2);
    ASSERT_EQ(played["captures"].size(), 1u) << played.dump(2);
    const std::string record = ReadAll(RecordFile());
    for (const char* line : {"\nseed 7\n", "\nclock set 2026-12-22 10:00:00\n", "\npref set Setting_Music int 0\n",
                             "\nclick MenuHome/bPlay\n", "\nclick MonsterInventory/BEmptyCaptureCube\n",
                             "\nhold 624 1344 1.5\n", "\ndrag 624 1344 "})
        EXPECT_NE(record.find(line), std::string::npos) << "no '" << line << "' in\n" << record;

    // The record replayed, with a dump at its end, on a data directory of its own.
    const std::filesystem::path replay = Dir() / "replay.txt";
    std::ofstream(replay) << record << "dump " << (Dir() / "replayed.json").string() << "\n";
    const std::string command = std::string(SPIRITPOD_BINARY) + " --headless --mute --data-dir " +
                                (Dir() / "replayed").string() + " --script " + replay.string() + " > " +
                                (Dir() / "replay.log").string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << ReadAll(Dir() / "replay.log") << "\n" << record;
    const nlohmann::json replayed = nlohmann::json::parse(ReadAll(Dir() / "replayed.json"));
    EXPECT_EQ(replayed, played) << "replayed:\n" << replayed.dump(2) << "\nplayed:\n" << played.dump(2) << "\n" << record;
}

}  // namespace
