#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/app/DriverArguments.h"
#include "engine/app/DriverParameter.h"

namespace engine {

class DriverContext;

// What a command still has to do after its line started: the driver calls the task again at the
// start of every following frame (before that frame's input is applied) until it answers true; the
// next line runs in the same call. A command that is done at once returns an empty task.
using DriverTask = std::function<bool(DriverContext& context)>;
// Runs a line at the start of a frame (or before the first frame for a set-up command). Reports
// problems through the context (Fail, Mismatch); the run stops after the call that reported one.
using DriverHandler = std::function<DriverTask(DriverContext& context, const DriverArguments& arguments)>;
// A check of the whole argument list when the script is parsed, beyond each parameter's own (a date,
// a value of the declared type): the reason it is refused, or empty.
using DriverCheck = std::function<std::string(const DriverArguments& arguments)>;

// One command of the driver's language. Its name is one word ("tap") or two ("expect text", "clock
// set"); the parser takes the two-word name when a line's first two words make one.
struct DriverCommand {
    std::string name;
    std::vector<DriverParameter> parameters;
    DriverHandler handler;
    DriverCheck check;
    // A set-up command (prefs, clock, channel) may run before the scene is built: the leading run of
    // them in a script is what the game reads at start-up. Set-up commands finish at once.
    bool setup = false;

    // "drag X1 Y1 X2 Y2 SECONDS"
    std::string GetUsage() const
    {
        std::string usage = name;
        for (const DriverParameter& p : parameters) usage += " " + p.name;
        return usage;
    }
};

}  // namespace engine
