#pragma once

#include <cstdint>

#include "engine/core/Context.h"

namespace engine {

// The clocks of the frame loop, in seconds.
// - game time advances by frame time x time scale; time scale 0 freezes it.
// - unscaled time advances by the frame time whatever the scale.
// - real time since start-up is the wall-clock time the process has run (in the headless loop, the
//   same as unscaled time so that runs repeat).
// Inside FixedUpdate, GetDeltaTime() answers the fixed step.
class Time final : public Subsystem {
public:
    static constexpr float DefaultFixedDeltaTime = 0.02f;
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;  // a long hitch is not replayed in full

    float GetDeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    float GetUnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double GetTime() const { return _inFixedStep ? _fixedTime : _time; }
    double GetUnscaledTime() const { return _unscaledTime; }
    double GetRealtimeSinceStartup() const { return _realtime; }
    float GetTimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    float GetFixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float step) { _fixedDeltaTime = step; }
    std::uint64_t GetFrameCount() const { return _frameCount; }
    int GetTargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    bool IsInFixedStep() const { return _inFixedStep; }

    // Frame loop use. BeginFrame takes the unscaled frame time and the real time since start-up and
    // returns how many fixed steps the frame runs.
    int BeginFrame(float unscaledDelta, double realtime);
    void BeginFixedStep();
    void EndFixedStep();

private:
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    double _time = 0;
    double _unscaledTime = 0;
    double _realtime = 0;
    double _fixedTime = 0;
    double _fixedAccumulator = 0;
    float _timeScale = 1;
    float _fixedDeltaTime = DefaultFixedDeltaTime;
    int _targetFrameRate = 30;
    std::uint64_t _frameCount = 0;
    bool _inFixedStep = false;
};

}  // namespace engine
