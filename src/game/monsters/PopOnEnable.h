#pragma once

#include <functional>

#include "game/core/NVBehaviour.h"

// Slides a panel in from the left each time it is shown: a panel whose x is at most 200 moves to
// 220 over 0.5 s, back to 195 over 0.25 s and settles at 200 over 0.15 s (an overshoot and a small
// bounce). Each time it is hidden its x is put at -10, so the next showing slides in again.
//
// The x is the panel's anchoredPosition.x in canvas units: the panel is anchored at its parent's
// left edge with its pivot on its own left side, so x is the distance of its left edge from the
// screen's. Its y stays where the layout put it. A panel shown while already right of 200 stays.
//
// Lifecycle: OnEnable starts the slide; OnDisable stops it and parks the panel. The slide runs on
// game time and dies with the object.
class PopOnEnable : public NVBehaviour {
    ENGINE_COMPONENT(PopOnEnable)
public:
    static constexpr float RestX = 200;
    static constexpr float OvershootX = 220;
    static constexpr float BounceX = 195;
    static constexpr float ParkedX = -10;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Moves x to `to` over `duration`, then runs `then`.
    void SlideTo(float to, float duration, std::function<void()> then);
};
