#pragma once

#include "engine/core/Context.h"
#include "engine/time/DateTime.h"

namespace engine {

class Engine;
class Time;

// Where the clock's reading comes from between Set and Advance calls.
enum class ClockMode {
    Realtime,  // the device's local time, shifted by whatever Set and Advance moved it: the game
    Manual,    // stands still; only Set and Advance move it: unit tests and the automation driver
    Frames,    // runs with the engine's unscaled frame time: repeatable headless runs
};

// The local wall-clock date-time. Every "now" of the game (sign-in days, gashapon cool-downs, gift
// bag distributions, home land production) is read here and never from the system directly, so
// tests and the driver can put the game on any date and move it forward.
//
// The reading is kept as an offset from the mode's source, so Set and Advance never stop the clock
// in Realtime or Frames mode: after Set(t) it reads t and keeps running from there. SetMode keeps
// the current reading and only changes how it moves from then on. The clock does no per-frame work.
class Clock final : public Subsystem {
public:
    // `time` serves Frames mode and must outlive the clock. Starts in Realtime mode at the
    // device's current local time.
    explicit Clock(const Time& time);
    // Adds a Clock to the engine's context.
    static Clock& Install(Engine& engine);

    // Now, to the whole second.
    DateTime Now() const;
    // Now as civil seconds since 1970/01/01 00:00:00 (DateTime::GetCivilSeconds), with the fraction.
    double NowSeconds() const;
    DateTime Today() const { return Now().GetDate(); }

    void Set(const DateTime& now);
    // Moves the reading forward (backward for negative seconds).
    void Advance(double seconds);

    ClockMode GetMode() const { return _mode; }
    void SetMode(ClockMode mode);

private:
    double SourceSeconds() const;

    const Time& _time;
    ClockMode _mode = ClockMode::Realtime;
    double _offset = 0;  // reading = _offset + SourceSeconds()
};

}  // namespace engine
