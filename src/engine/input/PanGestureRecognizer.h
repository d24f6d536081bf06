#pragma once

#include "engine/core/Event.h"
#include "engine/input/GestureRecognizer.h"

namespace engine {

struct PanGestureEvent {
    FingerId finger = MouseFingerId;
    Vector2 position{0, 0};       // window pixels, y down (moving the finger up gives negative delta.y)
    Vector2 delta{0, 0};          // movement since the previous event of this pan (began: since the press)
    Vector2 startPosition{0, 0};  // where the finger came down
};

// A one-finger pan. It follows the first finger that comes down while it is idle; the pan begins
// once that finger has moved at least `movementThreshold` pixels from where it came down — with a
// threshold of 0, at the press itself (delta zero), so that holding a finger still is a pan too —
// then reports every movement, and ends when the finger lifts or is cancelled. Other fingers are ignored meanwhile. A press that lands on
// a UI raycast target is left to the UI unless `uiTakesPrecedence` is false.
//
// Events are raised during Input's BeginFrame, before the components' Update of that frame.
class PanGestureRecognizer final : public GestureRecognizer {
public:
    explicit PanGestureRecognizer(Input& input, float movementThreshold = 0.0f);

    Event<const PanGestureEvent&> began;
    Event<const PanGestureEvent&> changed;
    Event<const PanGestureEvent&> ended;

    float movementThreshold;
    bool uiTakesPrecedence = true;

    bool IsPanning() const { return _state == State::Panning; }

private:
    enum class State { Idle, Pressed, Panning };

    void OnPointerEvent(const InputEvent& event, const Touch& touch) override;

    State _state = State::Idle;
    FingerId _finger = MouseFingerId;
    Vector2 _start{0, 0};
    Vector2 _last{0, 0};
};

}  // namespace engine
