#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace engine {

class Engine;

// Writes what the player does as a driver script that `--script` replays: `click PATH` for a short
// still press on a button (the UI's hit test at the press), else `tap`, `hold` or `drag` at
// reference-canvas points, `back` for the back key, and `wait`s of unscaled time between them, so
// that each line starts in the replay when it started in the play. The script's head holds what the
// replay must start from: the seed, the clock and every preference as they were at Install.
//
// Lines are written, and flushed, as their gesture completes: a crash keeps what was played.
// One finger is recorded (the first down); others are left out, with a comment.
//
// Lifecycle, as main uses it:
//   1. Open the file before anything starts (a file that cannot be written ends the run).
//   2. Install after the engine's services and before the scene is built: the head is written and
//      the random generator is seeded again, as the replay's `seed` line does at the same point.
//   3. Each frame's BeginFrame (at BeginFrameOrder: after Input applied the frame's events, before
//      the UI's event system sees them) turns the frame's events into lines.
//   4. Close (or the destructor) writes the wait up to the last frame and closes the file.
class InputRecorder final : public Subsystem {
public:
    static constexpr int BeginFrameOrder = -150;  // after Input (-200), before the UI's events (-100)
    static constexpr double ClickSeconds = 0.5;    // a longer still press on a button is a hold
    static constexpr double TapSeconds = 0.1;      // a longer still press elsewhere is a hold
    static constexpr float DragSlop = 24;          // reference points a finger moves before it drags

    // Null, with the reason in `error`, when the file cannot be created.
    static std::unique_ptr<InputRecorder> Open(const std::filesystem::path& file, std::string& error);
    static InputRecorder& Install(Engine& engine, std::unique_ptr<InputRecorder> recorder, std::uint32_t seed);

    explicit InputRecorder(std::FILE* file);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void Close();
    // False once a line could not be written (a full disk); logged once.
    bool IsWriting() const { return _file != nullptr && !_writeFailed; }

    // A time as a script writes it: floored to 1/10000 s (never past the moment it stands for, so a
    // replayed wait ends on the same frame), trailing zeros trimmed.
    static std::string FormatSeconds(double seconds);

private:
    struct Press {
        FingerId finger = 0;
        Vector2 from;       // reference points
        Vector2 last;
        double downTime = 0;
        std::uint64_t downFrame = 0;
        bool moved = false;     // left the slop around `from`
        std::string button;     // the path `click` presses, empty when not on a button
        double tapReadyTime = 0;  // the unscaled time two frames after the press
    };

    void Start(Engine& engine, std::uint32_t seed);
    void Step();
    void OnDown(const InputEvent& event, double now);
    void OnUp(const Vector2& at, double now);
    void OnBack(double now);
    // The wait from when the replay is ready for a line to `now`, before that line.
    void WaitUntil(double now);
    // The replay runs its next line at `frame`; `timeIfPassed` is that frame's time when it has passed.
    void ReadyAfter(std::uint64_t frame, double timeIfPassed);
    // Window pixels as points of the reference canvas, as the driver reads them.
    Vector2 ToReference(const Vector2& screen) const;
    static Vector2 Clamp(const Vector2& reference);
    std::string ButtonPathAt(const Vector2& screenPoint) const;
    void WriteLine(const std::string& line);

    Engine* _engine = nullptr;
    std::FILE* _file;
    bool _writeFailed = false;
    std::optional<Press> _press;
    std::uint64_t _frame = 0;        // the BeginFrames seen, 1 at the first
    std::uint64_t _readyFrame = 2;   // the replay's lines start at its second frame
    double _readyTime = 0;
    bool _readyKnown = false;        // _readyTime is that of _readyFrame
    double _lastFrameTime = 0;
    bool _backHeld = false;
};

}  // namespace engine
