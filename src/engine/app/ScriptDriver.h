#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/app/DriverCommandSet.h"
#include "engine/app/DriverContext.h"
#include "engine/app/DriverScript.h"
#include "engine/core/Context.h"
#include "engine/time/DateTime.h"

namespace engine {

class Engine;

struct ScriptDriverOptions {
    // Keep the device's clock (shifted by the script's clock commands). Otherwise the clock starts at
    // the reading kept in clockFile, or at startTime without one, and runs with unscaled frame time,
    // so that a run repeats.
    bool wallClock = false;
    DateTime startTime{2026, 12, 22, 10, 0, 0};
    // Where the driver's clock is kept from one run to the next (in the data directory); empty: not
    // kept. Read at Install, written by Finish (not with wallClock).
    std::filesystem::path clockFile;
    // The engine's random seed, told to the commands (DriverContext::GetSeed).
    std::uint32_t seed = 1;
    // Where failures go, one line each; stderr when unset.
    DriverContext::Reporter reporter;
};

// Plays a parsed driver script against a running engine, one line after the other across frames, as
// a player would: presses at screen points, waits, expectations checked from outside. Knows nothing
// of the game: every command comes from the DriverCommandSet it is given.
//
// Lifecycle, as main uses it:
//   1. Install (after the engine's services; the clock is one of them) puts the driver in the
//      context, sets up the clock and registers its frame step.
//   2. RunSetup runs the script's leading set-up commands (prefs, clock, channel) before the scene is
//      built, so the game reads their values at start-up. The run may already be over after it (a
//      failure, quit, or a script of set-up commands only): then skip the game and call Finish.
//   3. Frames: the first frame runs untouched, so that the scene starts and lays out; from the
//      second on, each frame's BeginFrame (at BeginFrameOrder, before input is applied) runs lines
//      until one holds the script (frames, wait, presses over several frames) or the run ends. The
//      end of the script is a quit. A failure or a quit asks the engine to quit; the frame finishes.
//   4. Finish, after the loop: waits for screenshots, keeps the clock, and answers the exit status.
class ScriptDriver final : public Subsystem {
public:
    static constexpr int BeginFrameOrder = -1000;  // before Input (-200) and the UI's events (-100)

    static ScriptDriver& Install(Engine& engine, DriverCommandSet commands, DriverScript script,
                                 ScriptDriverOptions options = {});
    ScriptDriver(Engine& engine, DriverCommandSet commands, DriverScript script, ScriptDriverOptions options);
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    void RunSetup();
    bool IsFinished() const { return _finished; }
    // The 1-based line running or next to run; 0 once the run is over.
    int GetCurrentLine() const;
    const std::optional<DriverFailure>& GetFailure() const { return _context.GetFailure(); }
    // The status so far: 0, or the failure's.
    int GetExitStatus() const;

    // After the frame loop; `appStatus` is the application's own (a --screenshot that failed, a
    // quit that lost progress). Returns the process's exit status: the failure's, else 1 when a
    // screenshot or the clock file could not be written, else appStatus.
    int Finish(int appStatus = 0);

    DriverContext& GetContext() { return _context; }

    // The clock kept between runs: the reading in the file, none when it has none.
    static std::optional<DateTime> ReadClockFile(const std::filesystem::path& file);
    // False when the reading could not be written whole; the file then keeps its old reading.
    static bool WriteClockFile(const std::filesystem::path& file, const DateTime& now);

private:
    void Step();
    // Runs lines from the current one until one holds or the run ends; `setupOnly` stops at the
    // first line that is not a set-up command.
    void RunLines(bool setupOnly);
    void End();

    Engine& _engine;
    DriverCommandSet _commands;
    DriverScript _script;
    ScriptDriverOptions _options;
    DriverContext _context;
    std::size_t _next = 0;  // index of the line to start next
    DriverTask _task;       // of the line that holds the script
    bool _firstFrameSeen = false;
    bool _finished = false;
};

}  // namespace engine
