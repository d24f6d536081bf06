/*
 * Holds the state that the handlers and tasks of a run share: the current line, its start time and
 * frame count, and the first failure. BeginLine sets the line and restarts both counters, and
 * later calls measure against them. Fail and Mismatch put that line in front of their message and
 * pass it to Report, which stores one failure; Note only logs. Points are converted with the
 * window size of the moment, so a result does not follow a later resize.
 */
#include "engine/app/DriverContext.h"

#include <cstdio>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"

namespace engine {

DriverContext::DriverContext(Engine& engine, const DriverCommandSet& commands, std::string scriptName)
    : _engine(engine), _commands(commands), _scriptName(std::move(scriptName))
{
    _reporter = [](std::string_view line) { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); };
}

double DriverContext::GetCommandTime() const
{
    return _engine.GetTime().GetUnscaledTime() - _commandStart;
}

// Time is kept as a start stamp and frames as a count, so both are reset here; a stamp left from
// the line before would end a following `wait` early.
void DriverContext::BeginLine(int line, std::string text, bool beforeFirstFrame)
{
    _line = line;
    _lineText = std::move(text);
    _beforeFirstFrame = beforeFirstFrame;
    _commandStart = _engine.GetTime().GetUnscaledTime();
    _commandFrames = 0;
}

Vector2 DriverContext::GetScreenSize() const
{
    // The UI's idea of the window is the one presses are matched against.
    if (const UISystem* ui = Get<UISystem>()) return ui->GetScreenSize();
    if (const Screen* screen = Get<Screen>())
        return {static_cast<float>(screen->GetWidth()), static_cast<float>(screen->GetHeight())};
    return {static_cast<float>(Screen::DefaultWidth), static_cast<float>(Screen::DefaultHeight)};
}

Vector2 DriverContext::ToScreen(const Vector2& reference) const
{
    const Vector2 size = GetScreenSize();
    // In a window 624 wide, reference x 312 becomes 312 * 624 / 1248 = 156.
    return {reference.x * size.x / ReferenceWidth, reference.y * size.y / ReferenceHeight};
}

Vector2 DriverContext::ToReference(const Vector2& screen) const
{
    const Vector2 size = GetScreenSize();
    return {screen.x * ReferenceWidth / size.x, screen.y * ReferenceHeight / size.y};
}

GameObject* DriverContext::FindUi(std::string_view path)
{
    UISystem* ui = Require<UISystem>("the UI");
    // Require has already reported the missing UI.
    if (!ui) return nullptr;
    GameObject* object = ui->Find(path);
    if (!object) Fail(fmt::format("no UI object at {}", path));
    return object;
}

std::string DriverContext::Quote(std::string_view text)
{
    return fmt::format("'{}'", text);
}

void DriverContext::Fail(std::string_view message, int status)
{
    Report(status, fmt::format("{}:{}: {}: {}", _scriptName, _line, _lineText, message));
}

void DriverContext::Mismatch(std::string_view expected, std::string_view seen)
{
    Report(Mismatched, fmt::format("{}:{}: {}: expected {}, seen {}", _scriptName, _line, _lineText, expected, seen));
}

void DriverContext::Note(std::string_view message)
{
    const std::string line = fmt::format("{}:{}: {}", _scriptName, _line, message);
    log::Info("driver: {}", line);
}

void DriverContext::Report(int status, std::string message)
{
    if (_failure) return;  // the first problem is the one that stopped the run
    if (_reporter) _reporter(message);
    // The reporter has read the message by now, so it can be moved.
    _failure = DriverFailure{_line, status, std::move(message)};
}

}  // namespace engine
