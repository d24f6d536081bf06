#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PrefStore.h"

#ifndef SPIRITPOD_ASSETS_DIR
#define SPIRITPOD_ASSETS_DIR "assets"
#endif

int main(int argc, char** argv)
{
    engine::AppOptions options;
    options.windowTitle = "Spirit Pod";
    std::filesystem::path assets = SPIRITPOD_ASSETS_DIR;
    engine::CommandLine commandLine("spiritpod", "Spirit Pod, a monster-capture game.");
    options.Register(commandLine);
    commandLine.AddOption("--assets", "DIR", "the packaged data folder (default: the build's assets)", assets);
    if (const auto parsed = commandLine.Parse(argc, argv); parsed.status != engine::CommandLine::Status::Ok)
        return commandLine.Report(parsed);
    if (const std::string problem = options.Check(); !problem.empty())
        return commandLine.Report({engine::CommandLine::Status::Error, problem});

    std::filesystem::path dataDir = options.dataDir.empty() ? engine::DefaultDataDirectory() : options.dataDir;
    if (dataDir.empty()) {
        std::fprintf(stderr, "spiritpod: no data directory (no HOME); give one with --data-dir DIR\n");
        return 1;
    }

    engine::Engine engine(options.ResolveSeed());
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
    return app.Run();
}
