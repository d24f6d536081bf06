#pragma once
// The things a Routine can co_await. Each suspends the routine and tells the scheduler when to
// resume it; none can be awaited outside a Routine.

#include <functional>
#include <utility>

#include "engine/routine/Routine.h"

namespace engine {

namespace detail {
inline void SuspendOn(Routine::Handle h, RoutineWait::Kind kind, double seconds = 0)
{
    RoutineWait& w = *h.promise().wait;
    w.kind = kind;
    w.seconds = seconds;
    w.armed = false;
    w.condition = nullptr;
    w.resume = h;
}
}  // namespace detail

// Resumes once `seconds` of game time have passed (frozen while the time scale is 0). Counted from
// the frame in which the routine reaches the wait; a wait of 0 or less resumes at the next frame.
struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, RoutineWait::Kind::GameSeconds, seconds); }
    void await_resume() const noexcept {}
};

// Like WaitForSeconds, in unscaled time: runs on while the game is paused.
struct WaitForSecondsRealtime {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, RoutineWait::Kind::RealSeconds, seconds); }
    void await_resume() const noexcept {}
};

// Resumes at the next frame, whatever the time scale.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, RoutineWait::Kind::NextFrame); }
    void await_resume() const noexcept {}
};

// Resumes at the first frame at which `condition` is true, checked once per frame after Update. A
// condition that already holds continues at once, without waiting a frame. The condition is not
// called once the routine's owner is gone.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h)
    {
        detail::SuspendOn(h, RoutineWait::Kind::Condition);
        h.promise().wait->condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
