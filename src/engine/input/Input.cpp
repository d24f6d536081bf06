/*
 * Turns queued platform events into one frame's touch, key and text state. The Push functions only
 * append to _queue; BeginFrame clears the previous frame's transient state, then passes each event
 * through Apply, which updates the state or drops the event, and hands accepted pointer events to
 * the recognisers through Dispatch. State changes event by event, so a recogniser sees its finger
 * as it stood right after that event, not at the end of the frame.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/GestureRecognizer.h"

namespace engine {

Input& Input::Install(Engine& engine)
{
    Input& input = engine.GetContext().Emplace<Input>();
    engine.AddPhaseHandler(FramePhase::BeginFrame, [&input] { input.BeginFrame(); }, BeginFrameOrder);
    return input;
}

Input::~Input()
{
    // Recognisers that outlive this object then find a null _input in their destructor and skip
    // RemoveRecognizer.
    for (GestureRecognizer* r : _recognizers)
        if (r) r->_input = nullptr;
}

void Input::Push(InputEvent event)
{
    _queue.push_back(std::move(event));
}

static InputEvent PointerEvent(InputEvent::Type type, FingerId finger, const Vector2& position)
{
    InputEvent e;
    e.type = type;
    e.finger = finger;
    e.position = position;
    return e;
}

void Input::PushPointerDown(FingerId finger, const Vector2& position)
{
    Push(PointerEvent(InputEvent::Type::PointerDown, finger, position));
}

void Input::PushPointerMove(FingerId finger, const Vector2& position)
{
    Push(PointerEvent(InputEvent::Type::PointerMove, finger, position));
}

void Input::PushPointerUp(FingerId finger, const Vector2& position)
{
    Push(PointerEvent(InputEvent::Type::PointerUp, finger, position));
}

void Input::PushPointerCancel(FingerId finger)
{
    // The position is a filler: Apply ignores it for a cancel, and recognisers get the last known
    // one from the Touch.
    Push(PointerEvent(InputEvent::Type::PointerCancel, finger, {0, 0}));
}

void Input::PushKeyDown(Key key)
{
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = key;
    Push(std::move(e));
}

void Input::PushKeyUp(Key key)
{
    InputEvent e;
    e.type = InputEvent::Type::KeyUp;
    e.key = key;
    Push(std::move(e));
}

void Input::PushText(std::string utf8)
{
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = std::move(utf8);
    Push(std::move(e));
}

const Touch* Input::FindTouch(FingerId finger) const
{
    for (const Touch& t : _touches)
        if (t.finger == finger) return &t;
    return nullptr;
}

Touch* Input::FindTouchMutable(FingerId finger)
{
    return const_cast<Touch*>(FindTouch(finger));
}

void Input::BeginFrame()
{
    std::erase_if(_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    _down.fill(false);
    _up.fill(false);
    _inputString.clear();
    _frameEvents.clear();

    std::vector<InputEvent> queue;
    queue.swap(_queue);  // events pushed by handlers below wait for the next frame
    for (InputEvent& event : queue) {
        if (!Apply(event)) continue;
        _frameEvents.push_back(std::move(event));
        if (_frameEvents.back().IsPointer()) Dispatch(_frameEvents.back());
    }
}

bool Input::Apply(const InputEvent& e)
{
    using T = InputEvent::Type;
    switch (e.type) {
    case T::PointerDown: {
        Touch* t = FindTouchMutable(e.finger);
        // A finger still listed is reused, so a lift and a new press in one frame leave a single
        // Touch in phase Began; the lift then shows only in the frame's events.
        if (!t) t = &_touches.emplace_back();
        *t = Touch{e.finger, e.position, {0, 0}, e.position, TouchPhase::Began, _blocker && _blocker(e.position)};
        return true;
    }
    case T::PointerMove:
    case T::PointerUp:
    case T::PointerCancel: {
        Touch* t = FindTouchMutable(e.finger);
        if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
        if (e.type != T::PointerCancel) {  // a cancel keeps the last known position
            // Several moves in one frame add up: x going from 10 to 14 and then to 19 gives a
            // delta of 9.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
        }
        // A finger pressed this frame stays Began even if it also moves, so code that polls phases
        // still sees the press.
        if (e.type == T::PointerUp) t->phase = TouchPhase::Ended;
        else if (e.type == T::PointerCancel) t->phase = TouchPhase::Canceled;
        else if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        return true;
    }
    case T::KeyDown:
        if (!_held[Index(e.key)]) _down[Index(e.key)] = true;
        _held[Index(e.key)] = true;
        return true;
    case T::KeyUp:
        if (!_held[Index(e.key)]) return false;
        _held[Index(e.key)] = false;
        // _down is left alone, so a press and release within one frame report both, although _held
        // ends up false.
        _up[Index(e.key)] = true;
        return true;
    case T::Text:
        if (e.text.empty()) return false;
        _inputString += e.text;
        return true;
    }
    return false;
}

void Input::Dispatch(const InputEvent& event)
{
    const Touch* touch = FindTouch(event.finger);
    if (!touch) return;
    const Touch snapshot = *touch;  // handlers may not keep the touch list as it is
    ++_dispatchDepth;
    // Indexing and rereading the size let a callback add a recogniser, which may reallocate the
    // vector; one added here also receives the current event.
    for (std::size_t i = 0; i < _recognizers.size(); ++i)
        if (GestureRecognizer* r = _recognizers[i]) r->OnPointerEvent(event, snapshot);
    if (--_dispatchDepth == 0) std::erase(_recognizers, nullptr);
}

void Input::AddRecognizer(GestureRecognizer* recognizer)
{
    _recognizers.push_back(recognizer);
}

void Input::RemoveRecognizer(GestureRecognizer* recognizer)
{
    auto it = std::find(_recognizers.begin(), _recognizers.end(), recognizer);
    if (it == _recognizers.end()) return;
    // Erasing during a dispatch would shift later recognisers down and make the loop skip one;
    // Dispatch sweeps out the holes when it finishes.
    if (_dispatchDepth > 0) *it = nullptr;
    else _recognizers.erase(it);
}

}  // namespace engine
