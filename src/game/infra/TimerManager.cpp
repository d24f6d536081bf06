/*
 * Runs delayed and repeating callbacks and controls the game's time scale. Timers sit in two lists
 * of shared instances that Update advances by the frame's delta time, one-shot timers first and
 * loops after them. Coroutine calls and the gradual scale change go to the engine's routine
 * scheduler instead. The scale functions share one saved value, curTimeScale, which
 * RecoveryTimeScale puts back.
 */
#include "game/infra/TimerManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"

// CurInverseTime starts full, so the loop first fires as soon as the initial delay ends instead of
// one interval later.
TimerManager::LoopHandleInstance::LoopHandleInstance(float initTime, float inverseTime,
                                                     std::vector<std::function<void()>> actions)
    : InitialTime(initTime), InverseTime(inverseTime), CurInverseTime(inverseTime)
{
    for (auto& action : actions) AddHandle(std::move(action));
}

void TimerManager::LoopHandleInstance::Execute()
{
    // A handle removed by an earlier one still runs in this pass, and one added now first runs in
    // the next.
    const auto handles = _handles;  // a handle may change the list
    for (auto& [id, handle] : handles)
        if (handle) handle();
}

std::size_t TimerManager::LoopHandleInstance::AddHandle(std::function<void()> action)
{
    // Ids only count up, so removing one handle leaves the ids held for the others valid.
    _handles.emplace_back(++_nextId, std::move(action));
    return _nextId;
}

void TimerManager::LoopHandleInstance::RemoveHandle(std::size_t id)
{
    auto it = std::find_if(_handles.begin(), _handles.end(), [id](auto& h) { return h.first == id; });
    if (it != _handles.end()) _handles.erase(it);
}

TimerManager* TimerManager::Instance()
{
    if (TimerManager* live = _instance.Get()) return live;
    const GameManager* bootstrap = GameManager::Ins.Get();
    engine::Scene* scene = bootstrap ? bootstrap->GetScene() : nullptr;
    if (!scene) {
        engine::log::Error("TimerManager used before the main scene exists");
        return nullptr;
    }
    // No new object is made while the scene shuts down, so callers must be ready for null.
    if (scene->IsQuitting()) return nullptr;
    engine::GameObject* holder = scene->CreateGameObject("(Singleton)UITimerManager");
    _instance = holder->AddComponent<TimerManager>();
    return _instance.Get();
}

engine::RoutineHandle TimerManager::StartCoroutines(float second, std::function<void()> action)
{
    auto* routines = GetScene()->GetContext().Get<engine::RoutineScheduler>();
    if (!routines) return {};
    // Calling an empty std::function throws, hence the check inside the wrapper.
    return routines->Invoke(*this, second, [action = std::move(action)] {
        if (action) action();
    });
}

void TimerManager::StopCoroutine(engine::RoutineHandle handle)
{
    if (auto* routines = GetScene()->GetContext().Get<engine::RoutineScheduler>()) routines->Stop(handle);
}

void TimerManager::ChangeTimeScale(float scale)
{
    // There is a single saved value: from scale 1, calling this with 0.5 and then with 0 makes
    // RecoveryTimeScale return to 0.5. TempChangeTimeScale leaves the saved value alone.
    curTimeScale = GetTime().GetTimeScale();
    GetTime().SetTimeScale(scale);
}

void TimerManager::TempChangeTimeScale(float scale)
{
    GetTime().SetTimeScale(scale);
}

void TimerManager::RecoveryTimeScale()
{
    GetTime().SetTimeScale(curTimeScale);
}

void TimerManager::InitTimeScale()
{
    GetTime().SetTimeScale(1);
}

void TimerManager::LerpTimeScale(float ori, float target, float dur, std::function<void()> callback)
{
    auto* routines = GetScene()->GetContext().Get<engine::RoutineScheduler>();
    if (routines) routines->Start(*this, Lerp(ori, target, dur, std::move(callback)));
}

engine::Routine TimerManager::Lerp(float ori, float target, float dur, std::function<void()> callback)
{
    const float interval = 1.0f / dur;
    float curTime = 0;
    while (true) {
        // curTime is the finished fraction, not seconds: with dur 2, a frame of 0.5 adds 0.25,
        // which takes a change from 1 to 0.5 to a scale of 0.875.
        curTime += interval * GetTime().GetDeltaTime();
        // The last frame usually overshoots 1; the clamp makes it land on target before the
        // callback runs.
        const float t = std::clamp(curTime, 0.0f, 1.0f);
        curTimeScale = GetTime().GetTimeScale();
        GetTime().SetTimeScale(ori + (target - ori) * t);
        if (curTime >= 1) {
            if (callback) callback();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

std::shared_ptr<TimerManager::DelayHandleInstance> TimerManager::AddDelayInvoke(float waitTime, WaitToDoHandle handle)
{
    auto instance = std::make_shared<DelayHandleInstance>(waitTime, std::move(handle));
    _listDelayHandleInstances.push_back(instance);
    return instance;
}

std::shared_ptr<TimerManager::LoopHandleInstance> TimerManager::AddLoopInvoke(float initTime, float inverseTime,
                                                                             std::vector<std::function<void()>> actions)
{
    auto instance = std::make_shared<LoopHandleInstance>(initTime, inverseTime, std::move(actions));
    _listLoopHandleInstances.push_back(instance);
    return instance;
}

void TimerManager::RemoveLoopHandle(const std::shared_ptr<LoopHandleInstance>& instance)
{
    if (!instance) return;
    // Update walks a copy of the list, so a loop removed by another loop's handler can still be
    // visited in that pass; its handles are cleared for that reason.
    instance->ClearHandle();
    std::erase(_listLoopHandleInstances, instance);
}

void TimerManager::Update()
{
    if (UpdateEvent.GetListenerCount() > 0) UpdateEvent.Invoke();
    const float dt = GetTime().GetDeltaTime();

    // Backwards, so that removing fired timers keeps the walk valid; timers a handler adds are
    // appended beyond the walk and first counted next frame.
    for (std::size_t i = _listDelayHandleInstances.size(); i-- > 0;) {
        if (i >= _listDelayHandleInstances.size()) continue;  // a handler removed some
        std::shared_ptr<DelayHandleInstance> timer = _listDelayHandleInstances[i];
        timer->WaitTime -= dt;
        if (timer->WaitTime <= 0) {
            // Taken off the list before it runs, so the handler can change the list freely, while
            // the local pointer keeps the timer alive. Timers due on the same frame fire newest
            // first.
            _listDelayHandleInstances.erase(_listDelayHandleInstances.begin() + static_cast<std::ptrdiff_t>(i));
            timer->Execute();
        }
    }

    const auto loops = _listLoopHandleInstances;  // a handler may remove a loop
    for (const auto& loop : loops) {
        loop->InitialTime -= dt;
        // InitialTime keeps falling below zero, so once the delay is over this test no longer
        // holds the loop back.
        if (loop->InitialTime > 0) continue;
        loop->CurInverseTime += dt;
        // With InitialTime 1, InverseTime 2 and frames of 0.5, the loop fires on frames 2, 6 and
        // 10. It fires at most once a frame, and time beyond the interval is dropped by the reset.
        if (loop->CurInverseTime >= loop->InverseTime) {
            loop->Execute();
            loop->CurInverseTime = 0;
        }
    }
}

void TimerManager::FixedUpdate()
{
    // Timers do not advance here; a fixed step only reaches the event's listeners.
    if (FixedUpdateEvent.GetListenerCount() > 0) FixedUpdateEvent.Invoke();
}
