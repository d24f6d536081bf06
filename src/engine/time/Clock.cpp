#include "engine/time/Clock.h"

#include <cmath>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// The device's local time as civil seconds, with the fraction of the current second.
double LocalCivilSecondsNow()
{
    std::timespec ts{};
    std::timespec_get(&ts, TIME_UTC);
    const DateTime local = DateTime::FromUnixSeconds(static_cast<std::int64_t>(ts.tv_sec));
    return static_cast<double>(local.GetCivilSeconds()) + ts.tv_nsec * 1e-9;
}

}  // namespace

Clock::Clock(const Time& time) : _time(time) {}

Clock& Clock::Install(Engine& engine)
{
    return engine.GetContext().Emplace<Clock>(engine.GetTime());
}

double Clock::SourceSeconds() const
{
    switch (_mode) {
    case ClockMode::Realtime: return LocalCivilSecondsNow();
    case ClockMode::Manual: return 0.0;
    case ClockMode::Frames: return _time.GetUnscaledTime();
    }
    return 0.0;
}

DateTime Clock::Now() const
{
    return DateTime::FromCivilSeconds(static_cast<std::int64_t>(std::floor(NowSeconds())));
}

double Clock::NowSeconds() const
{
    return _offset + SourceSeconds();
}

void Clock::Set(const DateTime& now)
{
    _offset = static_cast<double>(now.GetCivilSeconds()) - SourceSeconds();
}

void Clock::Advance(double seconds)
{
    _offset += seconds;
}

void Clock::SetMode(ClockMode mode)
{
    // The fraction of the current second is kept too, so switching modes never jumps.
    const double reading = NowSeconds();
    _mode = mode;
    _offset = reading - SourceSeconds();
}

}  // namespace engine
