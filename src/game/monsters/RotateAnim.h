#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

// Spins its object about its local z axis, one turn every 10 s, linear and forever, while it is
// shown (a badge's rays, a swap sign); hidden, it stands still where it was.
//
// Lifecycle: OnEnable starts the spin and keeps it in `tween`; OnDisable stops it.
class RotateAnim : public engine::Component {
    ENGINE_COMPONENT(RotateAnim)
public:
    static constexpr float TurnSeconds = 10.0f;

    engine::Tween tween;  // the running spin, or none

    RotateAnim() = default;
    // A copy (Instantiate) starts its own spin.
    RotateAnim(const RotateAnim& other) : engine::Component(other) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};
