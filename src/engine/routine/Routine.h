#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

// What a scheduled routine is suspended on. One record per started routine, shared by the routines
// it awaits, so the scheduler always knows which frame to resume and when.
struct RoutineWait {
    enum class Kind : std::uint8_t {
        Ready,        // run at the next scheduler tick
        NextFrame,    // resume at the next tick
        GameSeconds,  // resume once game time reaches `until`
        RealSeconds,  // resume once unscaled time reaches `until`
        Condition,    // resume at the first tick at which `condition` is true
    };
    Kind kind = Kind::Ready;
    bool armed = false;  // `until` has been computed from `seconds` (the scheduler does it)
    bool failed = false;  // an exception escaped a routine body
    double seconds = 0;
    double until = 0;
    std::function<bool()> condition;
    std::coroutine_handle<> resume;  // the innermost suspended routine
};

// A routine: a C++20 coroutine that a component hands to the RoutineScheduler.
//
//   Routine Blink(Ref<Renderer> r) {
//       for (int i = 0; i < 3; ++i) { r->SetVisible(false); co_await WaitForSeconds(0.2); ... }
//   }
//   scheduler.Start(*this, Blink(renderer));
//
// A routine does nothing until it is started: its body first runs at the next scheduler tick. It may
// co_await the waits of Waits.h and other routines (`co_await Walk(path);` runs Walk to its end
// within the same routine, which stops as one). The body's parameters are copied into the coroutine
// frame but a lambda's captures are not, so write routines as functions or member functions, never
// as capturing lambdas. A routine that is never started is destroyed unrun with its Routine object.
class Routine {
public:
    struct promise_type {
        RoutineWait ownWait;
        RoutineWait* wait = &ownWait;       // the root routine's record (a child shares its parent's)
        std::coroutine_handle<> parent;     // set while awaited by another routine

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept
        {
            struct ToParent {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept
                {
                    promise_type& p = self.promise();
                    if (p.parent && !p.wait->failed) return p.parent;
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return ToParent{};
        }
        void return_void() {}
        // Logs the exception and marks the routine failed; the scheduler then stops it.
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_handle); }

    // Awaiting a routine from another one runs it in place, then continues the caller.
    auto operator co_await() && noexcept
    {
        struct Awaiter {
            Handle child;
            bool await_ready() const noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(Handle caller) noexcept
            {
                child.promise().parent = caller;
                child.promise().wait = caller.promise().wait;
                return child;  // start the child at once (symmetric transfer)
            }
            void await_resume() const noexcept {}
        };
        return Awaiter{_handle};
    }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset()
    {
        if (_handle) _handle.destroy();
        _handle = {};
    }

    Handle _handle;
};

}  // namespace engine
