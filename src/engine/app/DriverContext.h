#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace engine {

class DriverCommandSet;
class GameObject;

// Why a driver run stopped early.
struct DriverFailure {
    int line = 0;
    int status = 0;       // the exit status: DriverContext::ScriptError or DriverContext::Mismatched
    std::string message;  // "NAME:LINE: command: what happened"
};

// What a driver command sees while it runs: the engine, the line it runs for, the script's screen
// space, and the ways to report that the line went wrong. One context serves the whole run; the
// driver updates the line and the command's clock before each call of a handler or task.
//
// Screen points in scripts are points of the 1248 x 2688 reference canvas (origin top left, y
// down), scaled on each axis to the window's pixels.
class DriverContext {
public:
    static constexpr int ScriptError = 2;  // unknown command, bad argument, missing path, no such service
    static constexpr int Mismatched = 3;   // an expectation did not hold
    static constexpr float ReferenceWidth = 1248;
    static constexpr float ReferenceHeight = 2688;
    // The finger the driver presses with; the platform's mouse is another one.
    static constexpr FingerId Finger = 0x5C1;

    DriverContext(Engine& engine, const DriverCommandSet& commands, std::string scriptName);

    Engine& GetEngine() const { return _engine; }
    template <class T>
    T* Get() const
    {
        return _engine.GetContext().Get<T>();
    }
    // The service, or null after a script error naming `what` ("the UI").
    template <class T>
    T* Require(std::string_view what)
    {
        T* service = Get<T>();
        if (!service) Fail(std::string(what) + " is not part of this run");
        return service;
    }
    const DriverCommandSet& GetCommands() const { return _commands; }
    const std::string& GetScriptName() const { return _scriptName; }
    // The engine's random seed for this run (set by the driver): a run started with it repeats.
    std::uint32_t GetSeed() const { return _seed; }
    void SetSeed(std::uint32_t seed) { _seed = seed; }

    // --- the current line ---
    int GetLine() const { return _line; }
    const std::string& GetLineText() const { return _lineText; }
    // The line runs before the first frame (a set-up command at the head of the script).
    bool IsBeforeFirstFrame() const { return _beforeFirstFrame; }
    // Unscaled seconds and frames since the current line started (0 in its first call).
    double GetCommandTime() const;
    int GetCommandFrames() const { return _commandFrames; }

    // --- screen space ---
    Vector2 GetScreenSize() const;
    Vector2 ToScreen(const Vector2& reference) const;
    Vector2 ToReference(const Vector2& screen) const;

    // --- UI ---
    // The object at a UI path (UISystem::Find), or null after a script error.
    GameObject* FindUi(std::string_view path);

    // --- outcome ---
    // A script error: the line cannot run as written (exit status 2), or another ending of the run
    // with a status of its own.
    void Fail(std::string_view message, int status = ScriptError);
    // An expectation that did not hold (exit status 3): "expected EXPECTED, seen SEEN".
    void Mismatch(std::string_view expected, std::string_view seen);
    // 'text', for texts inside messages.
    static std::string Quote(std::string_view text);
    // A line that the run keeps going after: reported, not a failure.
    void Note(std::string_view message);
    // Ends the run after the current line, successfully unless something failed.
    void Quit() { _quit = true; }

    bool HasFailed() const { return _failure.has_value(); }
    const std::optional<DriverFailure>& GetFailure() const { return _failure; }
    bool IsQuitRequested() const { return _quit; }

    // --- the driver's side ---
    using Reporter = std::function<void(std::string_view line)>;
    void SetReporter(Reporter reporter) { _reporter = std::move(reporter); }
    void BeginLine(int line, std::string text, bool beforeFirstFrame);
    void BeginFrame() { ++_commandFrames; }

private:
    void Report(int status, std::string message);

    Engine& _engine;
    const DriverCommandSet& _commands;
    std::string _scriptName;
    std::uint32_t _seed = 1;
    int _line = 0;
    std::string _lineText;
    bool _beforeFirstFrame = true;
    double _commandStart = 0;
    int _commandFrames = 0;
    std::optional<DriverFailure> _failure;
    bool _quit = false;
    Reporter _reporter;
};

}  // namespace engine
