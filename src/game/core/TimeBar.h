#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/core/AMenu.h"

namespace engine {
class Image;
}

// The countdown bar of timed maps (the safari run): counts game time in physics steps, so it
// freezes with the time scale, and fills `fillBar` with the time remaining.
//
// Display(time, onComplete): shows the bar and counts `time` seconds down. Each physics step while
// time remains, one step's length is taken off; once it reaches zero with a completion action set,
// the action runs (once) and the bar hides. Cancel() forgets the action: the bar counts on to zero
// and stays visible until its owner hides it. After the updates of each frame, while a maximum is
// set and time remains (>= 0), the fill amount is remaining / maximum.
class TimeBar : public AMenu {
    ENGINE_COMPONENT(TimeBar)
public:
    engine::Ref<engine::Image> fillBar;

    using AMenu::Display;
    void Display(float time, std::function<void()> onComplete);
    void Cancel();

    float GetTimeRemaining() const { return _timeRemaining; }
    float GetTimeMax() const { return _timeMax; }

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    float _timeRemaining = 0;  // seconds
    float _timeMax = 0;        // seconds
    std::function<void()> _onComplete;
};
