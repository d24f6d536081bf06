/*
 * Plays the script by handing each line to its command's handler, which either finishes at once or
 * returns a task that is polled once per frame. _next stays on the line in hand until it is done,
 * and _task is set only while a line holds the script. A failure, a quit or the end of the script
 * leads to End, which asks the engine to quit; Finish then turns the outcome into an exit status.
 */
#include "engine/app/ScriptDriver.h"

#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"

namespace engine {

ScriptDriver& ScriptDriver::Install(Engine& engine, DriverCommandSet commands, DriverScript script,
                                    ScriptDriverOptions options)
{
    return engine.GetContext().Emplace<ScriptDriver>(engine, std::move(commands), std::move(script), std::move(options));
}

// _context is built from the members, since the parameters are already moved from by then;
// _commands and _script must therefore stay declared before it.
ScriptDriver::ScriptDriver(Engine& engine, DriverCommandSet commands, DriverScript script, ScriptDriverOptions options)
    : _engine(engine), _commands(std::move(commands)), _script(std::move(script)), _options(std::move(options)),
      _context(engine, _commands, _script.GetName())
{
    if (_options.reporter) _context.SetReporter(_options.reporter);
    _context.SetSeed(_options.seed);
    if (!_options.wallClock) {
        if (Clock* clock = engine.GetContext().Get<Clock>()) {
            const std::optional<DateTime> kept =
                _options.clockFile.empty() ? std::nullopt : ReadClockFile(_options.clockFile);
            clock->SetMode(ClockMode::Frames);
            // A kept reading wins over startTime; a missing or unparsable one comes back as
            // nullopt and gives startTime.
            clock->Set(kept.value_or(_options.startTime));
        }
    }
    // Like every service, the driver lives as long as the engine: its handler is never removed.
    engine.AddPhaseHandler(FramePhase::BeginFrame, [this] { Step(); }, BeginFrameOrder);
}

int ScriptDriver::GetCurrentLine() const
{
    if (_finished) return 0;
    if (_task) return _context.GetLine();
    return _next < _script.GetLines().size() ? _script.GetLines()[_next].number : 0;
}

int ScriptDriver::GetExitStatus() const
{
    return _context.HasFailed() ? _context.GetFailure()->status : 0;
}

void ScriptDriver::RunSetup()
{
    // Once a frame has been seen the set-up stage is over, so a late call does nothing.
    if (_finished || _firstFrameSeen) return;
    RunLines(true);
    // RunLines does not end the run itself in set-up mode, so a script of set-up commands only is
    // ended here.
    if (!_finished && _next >= _script.GetLines().size()) End();
}

void ScriptDriver::Step()
{
    if (_finished) return;
    if (!_firstFrameSeen) {
        _firstFrameSeen = true;
        return;
    }
    if (_task) {
        _context.BeginFrame();
        // A failed task ends the run even if it returned false; otherwise false means it is asked
        // again next frame.
        if (!_task(_context) && !_context.HasFailed()) return;
        _task = nullptr;
        if (_context.HasFailed() || _context.IsQuitRequested()) {
            End();
            return;
        }
        // RunLines left _next on the line that held the script. It moves on here, and the
        // following lines start in this same frame.
        ++_next;
    }
    RunLines(false);
}

void ScriptDriver::RunLines(bool setupOnly)
{
    const auto& lines = _script.GetLines();
    while (!_finished && _next < lines.size()) {
        const DriverScript::Line& line = lines[_next];
        if (setupOnly && !line.command->setup) return;
        _context.BeginLine(line.number, line.text, setupOnly);
        // A command without a handler yields an empty task and so counts as done at once.
        DriverTask task = line.command->handler ? line.command->handler(_context, line.arguments) : DriverTask{};
        if (_context.HasFailed() || _context.IsQuitRequested()) {
            End();
            return;
        }
        if (task) {
            if (setupOnly) {
                // Set-up commands finish at once; one that would hold the script is a mistake of its own.
                _context.Fail("a set-up command cannot hold the script");
                End();
                return;
            }
            // The task is first polled by the next Step, so a line that holds takes at least until
            // the following frame.
            _task = std::move(task);
            return;
        }
        ++_next;
    }
    if (!_finished && !setupOnly && _next >= lines.size()) End();  // the end of the script is a quit
}

void ScriptDriver::End()
{
    if (_finished) return;
    _finished = true;
    _task = nullptr;
    _engine.RequestQuit();
}

int ScriptDriver::Finish(int appStatus)
{
    // Setting _finished without End asks for no quit, as the loop is already over, and turns any
    // later Step into a no-op.
    if (!_finished) {
        // The game ended the run (its own quit, the window closed, --frames): what is left is not run.
        _context.Note("the run ended here, before the rest of the script");
        _finished = true;
        _task = nullptr;
    }
    bool screenshotsWritten = true;
    if (Renderer* renderer = _engine.GetContext().Get<Renderer>()) screenshotsWritten = renderer->FlushScreenshots();
    bool clockKept = true;
    // The clock is written before the failure is looked at, so a failed script still hands its
    // time on to the next run.
    if (!_options.wallClock && !_options.clockFile.empty())
        if (const Clock* clock = _engine.GetContext().Get<Clock>()) clockKept = WriteClockFile(_options.clockFile, clock->Now());
    if (!clockKept)
        log::Error("driver: cannot keep the clock in {}; the file keeps its last reading", _options.clockFile.string());
    if (_context.HasFailed()) return _context.GetFailure()->status;
    if (!screenshotsWritten) {
        log::Error("driver: a screenshot of the script could not be written");
        return 1;
    }
    return clockKept ? appStatus : 1;
}

std::optional<DateTime> ScriptDriver::ReadClockFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    // An empty file gives nullopt without a warning; only a first line that does not parse is
    // logged.
    if (!in || !std::getline(in, line)) return std::nullopt;
    std::optional<DateTime> reading = DateTime::Parse(line);
    if (!reading) log::Warn("driver: {} does not hold a date-time ('{}'); the clock starts afresh", file.string(), line);
    return reading;
}

bool ScriptDriver::WriteClockFile(const std::filesystem::path& file, const DateTime& now)
{
    std::error_code error;
    // A failure to make the folder is not checked here, because opening the temporary file then
    // fails and is caught below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    // Written beside and renamed over, so that a run killed meanwhile leaves the old reading whole,
    // and only once the new one is written whole: a full disk shows when the buffer is flushed.
    const std::filesystem::path temporary = file.string() + ".tmp";
    std::ofstream out(temporary, std::ios::trunc);
    out << now.ToString() << '\n';
    out.close();
    if (!out) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, file, error);
    return !error;
}

}  // namespace engine
