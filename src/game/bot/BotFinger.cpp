/*
 * Plays gestures one at a time. Step advances the running task by a frame and, once it is done,
 * starts queued lines until one leaves a task running or is refused. TryPress goes through the
 * same Start but bypasses the queue, so it works only while nothing runs or waits. Failures found
 * by Start and by Step end in Refuse, which also drops the lines still queued.
 */
#include "game/bot/BotFinger.h"

#include <fmt/format.h>

#include "engine/app/DriverScript.h"
#include "game/infra/GameDriverCommands.h"
#include "game/monsters/Monster.h"

void BotFinger::Queue(std::string line)
{
    _queue.push_back(std::move(line));
}

bool BotFinger::TryPress(std::string_view line)
{
    if (IsBusy()) return false;
    return Start(std::string(line));
}

void BotFinger::SetAimTarget(Monster* target)
{
    _aimTarget = target;
}

void BotFinger::Step()
{
    if (_task) {
        _context->BeginFrame();
        const bool done = _task(*_context);
        if (_context->HasFailed()) {
            Refuse(_context->GetFailure()->message);
            return;
        }
        if (!done) return;
        _task = nullptr;
        _current.clear();
    }
    // Gestures that finish at once (a wait of 0) run in the same frame, as a script's lines do.
    while (!_task && !_queue.empty()) {
        // Taken off the queue before it starts, since a refusal inside Start clears the queue.
        const std::string line = std::move(_queue.front());
        _queue.pop_front();
        if (!Start(line)) return;
    }
}

bool BotFinger::Start(const std::string& line)
{
    ++_lines;
    _context = std::make_unique<engine::DriverContext>(_owner.GetEngine(), _owner.GetCommands(), "bot");
    _context->SetReporter([](std::string_view) {});  // a refusal is the bot's to weigh, not the run's
    _context->BeginLine(_lines, line, false);
    _current = line;
    if (line == "aim") {
        Monster* target = _aimTarget.Get();
        if (!target || !target->isAlive()) {
            Refuse("aim: no living target");
            return false;
        }
        _task = GameDriverCommands::AimAt(*_context, *target);
    } else {
        engine::DriverScriptParse parsed = engine::DriverScript::Parse(line, _owner.GetCommands(), "bot");
        if (!parsed.script || parsed.script->GetLines().size() != 1) {
            Refuse(parsed.error.empty() ? fmt::format("not one line: {}", line) : parsed.error);
            return false;
        }
        const engine::DriverScript::Line& parsedLine = parsed.script->GetLines().front();
        _task = parsedLine.command->handler(*_context, parsedLine.arguments);
    }
    // A handler can fail before it hands back a task, so the context is checked here as well as
    // after a frame in Step.
    if (_context->HasFailed()) {
        Refuse(_context->GetFailure()->message);
        return false;
    }
    // An empty task means the gesture is already over, which lets Step go on to the next line in
    // the same frame.
    if (!_task) _current.clear();
    return true;
}

void BotFinger::Refuse(const std::string& why)
{
    _lastRefusal = why;
    _queue.clear();
    _task = nullptr;
    _current.clear();
}
