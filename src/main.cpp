#include <cstdio>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Engine.h"

int main(int argc, char** argv)
{
    engine::AppOptions options;
    options.windowTitle = "Spirit Pod";
    engine::CommandLine commandLine("spiritpod", "Spirit Pod, a monster-capture game.");
    options.Register(commandLine);
    if (const auto parsed = commandLine.Parse(argc, argv); parsed.status != engine::CommandLine::Status::Ok)
        return commandLine.Report(parsed);
    if (const std::string problem = options.Check(); !problem.empty())
        return commandLine.Report({engine::CommandLine::Status::Error, problem});

    engine::Engine engine(options.ResolveSeed());
    engine::Application app(engine, options);
    if (!app.Init()) {
        std::fprintf(stderr, "spiritpod: %s\n", app.GetError().c_str());
        return 1;
    }
    return app.Run();
}
