#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class Component;
class Engine;
class Time;

// Names one started routine. Plain data: it may outlive its routine (Stop and IsRunning then do
// nothing and answer false). The default handle names none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// Runs the routines of components, once per frame after Update (FramePhase::AfterUpdate).
//
// Contract:
// - Every routine has an owner component. It is stopped, its frame destroyed and nothing of it
//   resumed, when at a tick its owner has been destroyed or its owner's object is inactive in the
//   hierarchy (an object deactivated and reactivated between two ticks keeps its routines).
//   Starting on an owner that is not active in the hierarchy is refused (logged; no routine).
//   Disabling the owner component alone does not stop its routines.
// - A started routine's body first runs at the next tick: in this frame's tick when started before
//   it, at the next frame's when started during a tick (by another routine or an Invoke callback).
// - Within a tick routines run in the order they were started; a routine that finishes a wait runs
//   until its next wait or its end.
// - Game-time waits freeze while the time scale is 0; real-time waits and NextFrame do not.
// - An exception escaping a routine is logged and stops that routine.
// - Stop may be called from anywhere, also from inside the routine being stopped: it then runs on
//   to its next wait and is destroyed there.
class RoutineScheduler final : public Subsystem {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler() override;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Adds the scheduler to the engine's context and ticks it in FramePhase::AfterUpdate.
    static RoutineScheduler& Install(Engine& engine);

    RoutineHandle Start(Component& owner, Routine routine);
    // Calls `callback` once, `delaySeconds` after the frame in which it is started (game time, or
    // unscaled time with `realtime`), unless the owner is gone first. The same rules as a routine
    // that waits and then calls.
    RoutineHandle Invoke(Component& owner, double delaySeconds, std::function<void()> callback,
                         bool realtime = false);

    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t GetRunningCount() const;

    // One tick: FramePhase::AfterUpdate calls it.
    void Tick();

private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<ObjectSlot> owner;
        Component* ownerComponent;  // valid while owner->object is set
        Routine routine;
        bool stopped = false;
        bool running = false;  // being resumed right now
    };

    Entry* Find(RoutineHandle handle);
    const Entry* Find(RoutineHandle handle) const;
    bool OwnerCanRun(const Entry& e) const;
    bool IsDue(RoutineWait& wait);
    void Kill(Entry& e);
    void Compact();

    const Time& _time;
    std::vector<Entry> _entries;  // in start order, so ids ascend
    std::uint64_t _nextId = 0;
    std::size_t _stoppedCount = 0;
};

}  // namespace engine
