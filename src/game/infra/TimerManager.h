#pragma once

#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routine/RoutineScheduler.h"

// The process-wide timer service: per-frame and per-step broadcasts for objects that are not
// components, delayed and repeating calls counted in game time, and the one saved time scale that
// modal windows (back confirmation, interstitials, the exit popup) use to pause and resume.
//
// Each frame, in this order: UpdateEvent; the delay timers from last to first (a fired timer is
// removed; timers added by a handler start counting next frame); the loop timers from first to
// last. Game time throughout, so a time scale of 0 freezes every timer.
class TimerManager final : public engine::Component {
    ENGINE_COMPONENT(TimerManager)
public:
    using WaitToDoHandle = std::function<void()>;

    // A one-shot timer.
    class DelayHandleInstance {
    public:
        DelayHandleInstance(float waitTime, WaitToDoHandle handle) : WaitTime(waitTime), Handle(std::move(handle)) {}
        float WaitTime;  // seconds left
        WaitToDoHandle Handle;
        void Execute()
        {
            if (Handle) Handle();
        }
        void ClearHandle() { Handle = nullptr; }  // it still runs out, calling nothing
        void Reset(float waitTime) { WaitTime = waitTime; }
    };

    // A repeating timer: the first call once InitialTime has run out, then one per InverseTime.
    class LoopHandleInstance {
    public:
        LoopHandleInstance(float initTime, float inverseTime, std::vector<std::function<void()>> actions);
        float InitialTime;     // seconds before the first call; counts down every frame
        float InverseTime;     // the period in seconds
        float CurInverseTime;  // accumulated in the current period; starts full
        void Execute();
        // Returns an id that RemoveHandle takes.
        std::size_t AddHandle(std::function<void()> action);
        void RemoveHandle(std::size_t id);
        void ClearHandle() { _handles.clear(); }

    private:
        std::vector<std::pair<std::size_t, std::function<void()>>> _handles;
        std::size_t _nextId = 0;
    };

    // The single instance, created on first use on an object "(Singleton)UITimerManager" of the main
    // scene, the scene of its bootstrap (GameManager::Ins) as the game's singletons find it: any caller
    // from the bootstrap's Awake on gets it. Null, with an error line, before there is a main scene,
    // and quietly while the scene is torn down.
    static TimerManager* Instance();
    void Build() {}

    float curTimeScale = 1;
    engine::Event<> UpdateEvent;
    engine::Event<> FixedUpdateEvent;

    engine::RoutineHandle StartCoroutines(float second, std::function<void()> action);
    void StopCoroutine(engine::RoutineHandle handle);

    void ChangeTimeScale(float scale);      // saves the current scale, then sets `scale`
    void TempChangeTimeScale(float scale);  // sets `scale`, keeps the saved one
    void RecoveryTimeScale();               // back to the saved scale
    void InitTimeScale();                   // 1
    // Moves the time scale linearly from ori to target over dur seconds of game time, then calls
    // back once.
    void LerpTimeScale(float ori, float target, float dur, std::function<void()> callback);

    std::shared_ptr<DelayHandleInstance> AddDelayInvoke(float waitTime, WaitToDoHandle handle);
    std::shared_ptr<LoopHandleInstance> AddLoopInvoke(float initTime, float inverseTime,
                                                      std::vector<std::function<void()>> actions);
    void RemoveLoopHandle(const std::shared_ptr<LoopHandleInstance>& instance);

    std::size_t GetDelayCount() const { return _listDelayHandleInstances.size(); }
    std::size_t GetLoopCount() const { return _listLoopHandleInstances.size(); }

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    engine::Routine Lerp(float ori, float target, float dur, std::function<void()> callback);

    static inline engine::Ref<TimerManager> _instance;
    std::vector<std::shared_ptr<DelayHandleInstance>> _listDelayHandleInstances;
    std::vector<std::shared_ptr<LoopHandleInstance>> _listLoopHandleInstances;
};
