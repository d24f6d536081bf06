#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// A button that reacts only to a quick series of taps: its onClick fires on the RequiredTapCount-th
// tap of a series in which each tap follows the one before within ResetTime seconds of unscaled
// time (a paused game does not stop the series); a longer pause starts the count again, and so does
// a fire. The taps are the clicks of the engine::Button on the same object.
//
// Lifecycle: Awake finds the button and listens to its clicks.
class MultiClickButton final : public engine::Component {
    ENGINE_COMPONENT(MultiClickButton)
public:
    float _lastTap = 0;   // unscaled seconds of the previous tap
    int _tapCount = 0;
    int RequiredTapCount = 10;
    float ResetTime = 1;  // seconds
    engine::Event<> onClick;

    // Counts a tap at unscaled time `now`; true (and onClick raised) when it completes a series.
    bool Tap(float now);

protected:
    void Awake() override;

private:
    engine::Ref<engine::Button> _button;
};
