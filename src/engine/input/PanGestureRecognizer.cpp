/*
 * Follows one finger through Idle, Pressed and Panning and back to Idle. A press that lifts or is
 * cancelled before the threshold is reached raises no event at all.
 */
#include "engine/input/PanGestureRecognizer.h"

#include <glm/geometric.hpp>

namespace engine {

PanGestureRecognizer::PanGestureRecognizer(Input& input, float threshold)
    : GestureRecognizer(input), movementThreshold(threshold)
{
}

// State changes happen before an event is raised: a handler may destroy this recogniser, so
// nothing touches the members after Invoke.
void PanGestureRecognizer::OnPointerEvent(const InputEvent& event, const Touch& touch)
{
    using T = InputEvent::Type;
    if (event.type == T::PointerDown) {
        if (_state != State::Idle) return;
        if (uiTakesPrecedence && touch.startedOverUI) return;
        _state = State::Pressed;
        _finger = event.finger;
        _start = _last = touch.position;
        if (movementThreshold <= 0.0f) {
            _state = State::Panning;
            began.Invoke(PanGestureEvent{_finger, touch.position, {0, 0}, _start});
        }
        return;
    }
    if (_state == State::Idle || event.finger != _finger) return;

    PanGestureEvent e{_finger, touch.position, touch.position - _last, _start};
    if (event.type == T::PointerMove) {
        if (_state == State::Pressed) {
            // Distance is measured from the press, not summed along the way. With a threshold of
            // 10, a press at (0, 0) and a move to (6, 0) do nothing; a further move to (6, 8)
            // begins the pan with delta (6, 8), as _last still holds the press.
            const float moved = glm::length(touch.position - _start);
            if (moved < movementThreshold) return;
            _state = State::Panning;
            _last = touch.position;
            began.Invoke(e);
            return;
        }
        if (e.delta == Vector2{0, 0}) return;
        _last = touch.position;
        changed.Invoke(e);
        return;
    }
    // Lift or cancel.
    const bool wasPanning = _state == State::Panning;
    // A cancel leaves the touch position as it was, so its delta is zero; a lift may carry a last
    // movement.
    _state = State::Idle;
    if (wasPanning) ended.Invoke(e);
}

}  // namespace engine
