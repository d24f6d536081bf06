#pragma once

#include <cstdint>

#include "engine/input/InputEvent.h"

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

// The state of one finger during one frame. A finger that lifts stays listed for the frame in
// which it lifted (phase Ended or Canceled) and is gone the frame after.
struct Touch {
    FingerId finger = MouseFingerId;
    Vector2 position{0, 0};       // window pixels, y down
    Vector2 deltaPosition{0, 0};  // movement since the previous frame
    Vector2 pressPosition{0, 0};  // where the finger came down
    TouchPhase phase = TouchPhase::Began;
    bool startedOverUI = false;   // the press landed on a UI raycast target
};

}  // namespace engine
