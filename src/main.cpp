/*
 * Starts the game: it reads the command line, rejects bad input while nothing is running yet, then
 * brings up the engine, its services and the simulated platform, builds the main scene and runs
 * the application. A script file and the bot both end up as one parsed driver script, which steers
 * the run through the ScriptDriver. The order matters: the recorder and the script's setup must be
 * in place before the scene is built, because the game starts from the state they see or set.
 */
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/DriverCommandSet.h"
#include "engine/app/DriverScript.h"
#include "engine/app/EngineDriverCommands.h"
#include "engine/app/EngineServices.h"
#include "engine/app/InputRecorder.h"
#include "engine/app/PackagedData.h"
#include "engine/app/ScriptDriver.h"
#include "engine/core/CrashReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PrefStore.h"
#include "game/bot/Bot.h"
#include "game/core/MainScene.h"
#include "game/data/GameContent.h"
#include "game/infra/GameDriverCommands.h"
#include "platform/channel_sdk/ChannelDriverCommands.h"
#include "platform/channel_sdk/ChannelSdk.h"
#include "platform/channel_sdk/ChannelSdkOptions.h"
#include "platform/game_utility/GameUtilityManager.h"
#include "SpiritPodVersion.h"

#ifndef SPIRITPOD_ASSETS_DIR
#define SPIRITPOD_ASSETS_DIR "assets"
#endif

namespace {

// The driver's language: the engine's commands, then the platform's and the game's.
engine::DriverCommandSet DriverLanguage()
{
    engine::DriverCommandSet commands;
    engine::EngineDriverCommands::Register(commands);
    platform::ChannelDriverCommands::Register(commands);
    GameDriverCommands::Register(commands);
    return commands;
}

}  // namespace

int main(int argc, char** argv)
{
    engine::AppOptions options;
    options.windowTitle = "Spirit Pod";
    platform::ChannelSdkOptions channelOptions;
    // The default is worked out first, so that --assets can replace it during parsing. The content
    // check, the resource root and the channel settings all use the result.
    std::filesystem::path assets = engine::FindPackagedData(engine::CurrentExecutable(), SPIRITPOD_ASSETS_DIR);
    std::filesystem::path scriptFile;
    std::filesystem::path recordFile;
    bool wallClock = false;
    bool version = false;
    int botLevels = 0;
    engine::CommandLine commandLine("spiritpod", "Spirit Pod, a monster-capture game.");
    options.Register(commandLine);
    channelOptions.Register(commandLine);
    commandLine.AddOption("--assets", "DIR",
                          "the packaged data folder (default: ../share/spiritpod from the binary, else the build's assets)",
                          assets);
    commandLine.AddOption("--script", "FILE", "play a driver script (see README.md), headless or in a window",
                          scriptFile);
    commandLine.AddOption("--record", "FILE",
                          "while playing in a window, write every input as a driver script that --script replays",
                          recordFile);
    commandLine.AddFlag("--wall-clock", "with --script: keep the device's clock instead of the driver's fixed date",
                        wallClock);
    commandLine.AddFlag("--version", "print the version and exit", version);
    commandLine.AddOption("--bot", "LEVELS", "the bot plays LEVELS levels (deterministic for --seed); exit 4 on a soft-lock",
                          botLevels, 1, GameDriverCommands::MaxAutoplayLevels);
    // The options above are bound to variables that Parse fills, so none of them may be read
    // before this line. Any status but Ok ends the run with the exit code Report returns.
    if (const auto parsed = commandLine.Parse(argc, argv); parsed.status != engine::CommandLine::Status::Ok)
        return commandLine.Report(parsed);
    // Answered before the option checks and the content check, so it works without game data. The
    // word "commit" is printed only when the commit string is not empty.
    if (version) {
        std::printf("spiritpod %s%s%s\n", SPIRITPOD_VERSION, *SPIRITPOD_COMMIT ? " commit " : "", SPIRITPOD_COMMIT);
        return 0;
    }
    // The player's own game keeps its window's place; a sized, scripted, bot or screenshot run does not.
    options.rememberWindow = !options.headless && !options.sizeGiven && scriptFile.empty() && botLevels == 0 &&
                             options.screenshot.empty();
    if (const std::string problem = options.Check(); !problem.empty())
        return commandLine.Report({engine::CommandLine::Status::Error, problem});
    if (!recordFile.empty() && (options.headless || !scriptFile.empty()))
        return commandLine.Report({engine::CommandLine::Status::Error,
                                   "--record records a player in a window: not with --headless or --script"});

    // A script is read whole before anything starts: a mistake in it costs no start-up.
    std::optional<engine::DriverScript> script;
    engine::DriverCommandSet driverLanguage;
    // Both would fill the single script below.
    if (botLevels > 0 && !scriptFile.empty())
        return commandLine.Report({engine::CommandLine::Status::Error, "--bot and --script cannot go together"});
    if (!scriptFile.empty() || botLevels > 0) {
        // The language must be complete before parsing, since the script is parsed against it; the
        // same set later moves into the driver.
        driverLanguage = DriverLanguage();
        // The bot's levels become script text that goes through the ordinary parser, so from here
        // on a bot run and a script file take the same path.
        engine::DriverScriptParse parsed = botLevels > 0
                                               ? engine::DriverScript::Parse(Bot::Script(botLevels), driverLanguage, "bot")
                                               : engine::DriverScript::Load(scriptFile, driverLanguage);
        if (!parsed.script) {
            std::fprintf(stderr, "spiritpod: %s\n", parsed.error.c_str());
            return engine::DriverContext::ScriptError;
        }
        script = std::move(parsed.script);
        // A seed given on the command line is kept; only a missing one becomes 1.
        if (!options.seed) options.seed = 1u;  // a driven run repeats, in a window too
    }

    // Before anything starts: a game without its content would open on a home screen whose play
    // button does nothing.
    if (const std::string problem = GameContent::CheckFolder(assets / "resources"); !problem.empty()) {
        std::fprintf(stderr, "spiritpod: %s (--assets %s)\n", problem.c_str(), assets.string().c_str());
        return 1;
    }

    // Opened before anything starts, so that a record that cannot be written costs no start-up.
    std::unique_ptr<engine::InputRecorder> recorder;
    if (!recordFile.empty()) {
        std::string problem;
        recorder = engine::InputRecorder::Open(recordFile, problem);
        if (!recorder) {
            std::fprintf(stderr, "spiritpod: %s\n", problem.c_str());
            return 1;
        }
    }

    // The preferences, the log and the driver's clock file all live in this folder, so an empty
    // path ends the run before the engine is created.
    std::filesystem::path dataDir = options.dataDir.empty() ? engine::DefaultDataDirectory() : options.dataDir;
    if (dataDir.empty()) {
        std::fprintf(stderr, "spiritpod: no data directory (no HOME); give one with --data-dir DIR\n");
        return 1;
    }

    // Resolved once for both the engine and the recorder, so a recording names the seed the engine
    // really started with.
    const std::uint32_t seed = options.ResolveSeed();
    // Locals are destroyed in reverse order: the services go first, then the application, then the
    // engine they were both given. Keep the declarations in this order.
    engine::Engine engine(seed);
    engine::Application app(engine, options);
    if (!app.Init()) {
        std::fprintf(stderr, "spiritpod: %s\n", app.GetError().c_str());
        return 1;
    }
    engine::EngineServices services;
    engine::EngineServicesOptions serviceOptions;
    serviceOptions.prefsFile = dataDir / engine::PrefStore::DefaultFileName;
    serviceOptions.resourceRoot = assets / "resources";
    serviceOptions.mute = options.mute;
    if (!services.Install(engine, &app, serviceOptions)) {
        std::fprintf(stderr, "spiritpod: %s\n", services.GetError().c_str());
        return 1;
    }
    engine::log::OpenFile(dataDir / "spiritpod.log");
    engine::CrashReporter::Install(dataDir / "spiritpod.log");
    engine::log::Info("spiritpod {}: data {}, saves {}", SPIRITPOD_VERSION, assets.string(), dataDir.string());

    // The phone's platform, simulated: the channel SDK (over the UI), then the game-utility layer.
    platform::ChannelSdk& channel = platform::ChannelSdk::Install(engine, channelOptions.Resolve(assets / "channel.json"));
    platform::GameUtilityManager::Install(engine);

    // The record's head (seed, clock, prefs) is what the game is about to start from.
    if (recorder) engine::InputRecorder::Install(engine, std::move(recorder), seed);

    // Stays null in an ordinary game, which is how the last line tells a driven run from a played
    // one.
    engine::ScriptDriver* driver = nullptr;
    if (script) {
        channel.SetAutoFinish(true);  // ads end by themselves unless the script presses them
        engine::ScriptDriverOptions driverOptions;
        // Read only for a driven run; without a script or the bot the flag has no effect.
        driverOptions.wallClock = wallClock;
        driverOptions.seed = options.ResolveSeed();
        driverOptions.clockFile = dataDir / "driver-clock.txt";
        // The language and the script are moved from here and must not be used again below.
        driver = &engine::ScriptDriver::Install(engine, std::move(driverLanguage), std::move(*script), driverOptions);
        // The script's leading prefs, clock and channel settings are what the game starts with.
        driver->RunSetup();
        // The setup alone can finish the script. The run then ends without building the scene, and
        // Finish turns the application's quit status into the exit code.
        if (driver->IsFinished()) return driver->Finish(app.Quit());
    }

    const MainScene::Parts parts = MainScene::Build(engine);
    // The earlier check looked at the folder on disk; this one asks the scene's resources manager
    // what was loaded, so it can only come after Build.
    if (const std::string problem = GameContent::CheckLoaded(*parts.resourcesManager); !problem.empty()) {
        std::fprintf(stderr, "spiritpod: cannot start: %s\n", problem.c_str());
        return 1;
    }

    // Blocks until the game ends. A driven run passes the status through Finish, which has the
    // last word on the exit code; a played one returns it unchanged.
    const int status = app.Run();
    return driver ? driver->Finish(status) : status;
}
