/*
 * Keeps started coroutines in a list ordered by id and, on each tick, resumes those whose wait is
 * over and whose owner can still run. A resumed body leaves its next wait in the root frame's
 * RoutineWait, and Tick then turns a relative delay into a deadline. Stopping only marks an entry,
 * so indexes stay valid while routine code runs; Compact erases the marked ones after the loop.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Frame times are floats summed into doubles: a wait of exactly 30 frames must not miss by a rounding.
constexpr double TimeEpsilon = 1e-6;

// Taking the callback by value keeps it in the coroutine frame until the wait ends.
Routine CallAfter(double delaySeconds, bool realtime, std::function<void()> callback)
{
    if (realtime)
        co_await WaitForSecondsRealtime(delaySeconds);
    else
        co_await WaitForSeconds(delaySeconds);
    if (callback) callback();
}

}  // namespace

RoutineScheduler::RoutineScheduler(const Time& time) : _time(time) {}

RoutineScheduler::~RoutineScheduler()
{
    // Frames are destroyed here; a destructor inside one that starts a routine only adds to the
    // fresh list, destroyed with the scheduler.
    std::vector<Entry> entries = std::move(_entries);
    entries.clear();
}

RoutineScheduler& RoutineScheduler::Install(Engine& engine)
{
    RoutineScheduler& scheduler = engine.GetContext().Emplace<RoutineScheduler>(engine.GetTime());
    engine.AddPhaseHandler(FramePhase::AfterUpdate, [&scheduler] { scheduler.Tick(); });
    return scheduler;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine)
{
    if (!routine.IsValid()) return {};
    GameObject* object = owner.GetGameObject();
    if (!object || !object->IsActiveInHierarchy()) {
        log::Warn("routine not started: {} on '{}' is not active", owner.GetTypeName(),
                  object ? object->GetName() : std::string("(no object)"));
        return {};
    }
    // Incrementing first makes the first id 1, so 0 stays free for the handle that names nothing.
    const std::uint64_t id = ++_nextId;
    _entries.push_back(Entry{id, owner.GetSlot(), &owner, std::move(routine)});
    return RoutineHandle{id};
}

RoutineHandle RoutineScheduler::Invoke(Component& owner, double delaySeconds, std::function<void()> callback,
                                       bool realtime)
{
    return Start(owner, CallAfter(delaySeconds, realtime, std::move(callback)));
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle handle)
{
    return const_cast<Entry*>(std::as_const(*this).Find(handle));
}

const RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle handle) const
{
    if (!handle) return nullptr;
    // Binary search relies on ids ascending. With entries 3, 5 and 9, a search for 6 lands on 9,
    // and the id check turns that into null. A stopped entry still awaiting Compact also counts as
    // gone.
    auto it = std::lower_bound(_entries.begin(), _entries.end(), handle.id,
                               [](const Entry& e, std::uint64_t id) { return e.id < id; });
    if (it == _entries.end() || it->id != handle.id || it->stopped) return nullptr;
    return &*it;
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    if (Entry* e = Find(handle)) Kill(*e);
}

void RoutineScheduler::StopAll(const Component& owner)
{
    const ObjectSlot* slot = owner.GetSlot().get();
    // By index: destroying a frame may start routines and grow the list.
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (!_entries[i].stopped && _entries[i].owner.get() == slot) Kill(_entries[i]);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const
{
    return Find(handle) != nullptr;
}

std::size_t RoutineScheduler::GetRunningCount() const
{
    return _entries.size() - _stoppedCount;
}

bool RoutineScheduler::OwnerCanRun(const Entry& e) const
{
    // The slot must be tested first: once it is empty, ownerComponent dangles and may not be
    // dereferenced.
    if (!e.owner->object) return false;
    const GameObject* object = e.ownerComponent->GetGameObject();
    return object && object->IsActiveInHierarchy();
}

bool RoutineScheduler::IsDue(RoutineWait& wait)
{
    switch (wait.kind) {
    case RoutineWait::Kind::Ready:
    case RoutineWait::Kind::NextFrame: return true;
    // With a deadline of 10.5, a clock that has summed to 10.4999995 is already due, rather than
    // one frame late.
    case RoutineWait::Kind::GameSeconds: return _time.GetTime() + TimeEpsilon >= wait.until;
    case RoutineWait::Kind::RealSeconds: return _time.GetUnscaledTime() + TimeEpsilon >= wait.until;
    case RoutineWait::Kind::Condition: return !wait.condition || wait.condition();
    }
    return true;
}

void RoutineScheduler::Kill(Entry& e)
{
    if (e.stopped) return;
    // Marked before the frame is destroyed, so a destructor that stops the same routine again
    // returns at the check above and the count stays right.
    e.stopped = true;
    ++_stoppedCount;
    if (e.running) return;  // the tick destroys it when the routine suspends
    Routine doomed = std::move(e.routine);
    // `e` may dangle from here: destroying the frame can start routines.
}

void RoutineScheduler::Tick()
{
    const std::size_t count = _entries.size();  // routines started during the tick wait for the next
    for (std::size_t i = 0; i < count; ++i) {
        if (_entries[i].stopped) continue;
        if (!OwnerCanRun(_entries[i])) {
            Kill(_entries[i]);
            continue;
        }
        Routine::Handle root = _entries[i].routine._handle;
        RoutineWait& wait = *root.promise().wait;  // lives in the root frame: stable across growth
        if (!IsDue(wait)) continue;

        // On the first run no wait has been recorded, so the root itself is resumed. Later this is
        // the innermost awaited routine, which hands control back to its parent when it ends.
        std::coroutine_handle<> next = wait.resume ? wait.resume : std::coroutine_handle<>(root);
        wait.kind = RoutineWait::Kind::Ready;
        wait.condition = nullptr;
        // While this is set, Kill only marks the entry, because a frame cannot be destroyed while
        // its own code is executing.
        _entries[i].running = true;
        next.resume();
        Entry& e = _entries[i];  // re-read: the routine may have started others
        e.running = false;

        if (e.stopped) {
            // Kill has already counted this entry, so only the frame remains to be destroyed.
            Routine doomed = std::move(e.routine);  // stopped itself while running
        } else if (root.done() || wait.failed) {
            // The failed flag is needed besides done(): when an awaited child throws, its parent
            // is not resumed, so the root stays suspended and never reports done.
            Kill(e);
        } else if (!wait.armed) {
            // The delay counts from the tick that reached the wait: 2 seconds requested at game
            // time 7.5 gives a deadline of 9.5. A delay of 0 is due at the next tick, since the
            // loop visits an entry once per tick.
            if (wait.kind == RoutineWait::Kind::GameSeconds) wait.until = _time.GetTime() + wait.seconds;
            if (wait.kind == RoutineWait::Kind::RealSeconds) wait.until = _time.GetUnscaledTime() + wait.seconds;
            wait.armed = true;
        }
    }
    Compact();
}

void RoutineScheduler::Compact()
{
    if (_stoppedCount == 0) return;
    // The survivors keep their order, which Find depends on. Marked entries have already given up
    // their frames, so no coroutine destructor runs during the erase.
    std::erase_if(_entries, [](const Entry& e) { return e.stopped; });
    _stoppedCount = 0;
}

}  // namespace engine
