#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/InputEvent.h"

namespace engine {

// One finger's press as the event system tracks it, handed to every pointer handler. Positions
// and movement are window pixels, origin top left, y down (moving up gives negative delta.y).
struct PointerEventData {
    FingerId pointerId = MouseFingerId;
    Vector2 position{0, 0};
    Vector2 delta{0, 0};          // since this finger's previous event
    Vector2 pressPosition{0, 0};
    Ref<GameObject> pointerCurrentRaycast;  // topmost raycast target under the finger now
    Ref<GameObject> rawPointerPress;        // raycast target the press landed on
    Ref<GameObject> pointerPress;           // object that took the press (down or click handler)
    Ref<GameObject> pointerDrag;            // object that takes the drag, if any
    bool dragging = false;
    bool eligibleForClick = false;  // false once a drag took the gesture from the pressed object
};

}  // namespace engine
