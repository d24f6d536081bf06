#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

int Time::BeginFrame(float unscaledDelta, double realtime)
{
    unscaledDelta = std::clamp(unscaledDelta, 0.0f, MaximumDeltaTime);
    _unscaledDeltaTime = unscaledDelta;
    _deltaTime = unscaledDelta * _timeScale;
    _unscaledTime += unscaledDelta;
    _time += _deltaTime;
    _realtime = realtime;
    ++_frameCount;

    _fixedAccumulator += _deltaTime;
    int steps = 0;
    // A small epsilon so that 1/30 s frames on a 0.02 s step do not drift by rounding.
    while (_fixedAccumulator + 1e-7 >= _fixedDeltaTime) {
        _fixedAccumulator -= _fixedDeltaTime;
        ++steps;
    }
    return steps;
}

void Time::BeginFixedStep()
{
    _inFixedStep = true;
    _fixedTime += _fixedDeltaTime;
}

void Time::EndFixedStep()
{
    _inFixedStep = false;
}

}  // namespace engine
