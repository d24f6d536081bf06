#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

class Engine;
class GestureRecognizer;

// Platform-neutral input. The platform layer (SDL on the desktop, the automation driver, tests)
// queues raw events at any time; the BeginFrame handler applies them in arrival order, so the
// per-frame state below and the ordered event list describe the frame that follows. The mouse is
// one finger (MouseFingerId): the platform reports it only while its button is held.
//
// Order inside BeginFrame: Input runs at BeginFrameOrder; the UI's event system runs after it and
// reads GetFrameEvents(). Gesture recognisers are fed while Input applies the events.
class Input final : public Subsystem {
public:
    static constexpr int BeginFrameOrder = -200;

    static Input& Install(Engine& engine);
    Input() = default;
    ~Input() override;

    // --- platform side: queued until the next BeginFrame ---
    void Push(InputEvent event);
    void PushPointerDown(FingerId finger, const Vector2& position);
    void PushPointerMove(FingerId finger, const Vector2& position);
    void PushPointerUp(FingerId finger, const Vector2& position);
    void PushPointerCancel(FingerId finger);  // the finger keeps its last known position
    void PushKeyDown(Key key);  // a held key's auto-repeat is pushed as further KeyDowns
    void PushKeyUp(Key key);
    void PushText(std::string utf8);

    // Answers whether a screen point lies on a UI raycast target. Installed by the UI's event
    // system; presses it claims are marked startedOverUI and start no gesture.
    using PointerBlocker = std::function<bool(const Vector2&)>;
    void SetPointerBlocker(PointerBlocker blocker) { _blocker = std::move(blocker); }

    // A text field has focus: the platform should deliver text events (and show a keyboard).
    void SetTextInputActive(bool active) { _textInputActive = active; }
    bool IsTextInputActive() const { return _textInputActive; }

    // --- state of the current frame ---
    std::size_t GetTouchCount() const { return _touches.size(); }
    const Touch& GetTouch(std::size_t index) const { return _touches.at(index); }
    const Touch* FindTouch(FingerId finger) const;
    bool GetKey(Key key) const { return _held[Index(key)]; }
    bool GetKeyDown(Key key) const { return _down[Index(key)]; }  // first press only, not repeats
    bool GetKeyUp(Key key) const { return _up[Index(key)]; }
    const std::string& GetInputString() const { return _inputString; }  // text typed this frame
    // This frame's events, in arrival order, without moves or lifts of fingers that are not down.
    const std::vector<InputEvent>& GetFrameEvents() const { return _frameEvents; }

    // Applies the queued events. Install registers it at BeginFrame; public for tests.
    void BeginFrame();

private:
    friend class GestureRecognizer;

    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    Touch* FindTouchMutable(FingerId finger);
    bool Apply(const InputEvent& event);  // false: the event is dropped
    void Dispatch(const InputEvent& event);
    void AddRecognizer(GestureRecognizer* recognizer);
    void RemoveRecognizer(GestureRecognizer* recognizer);

    std::vector<InputEvent> _queue;
    std::vector<InputEvent> _frameEvents;
    std::vector<Touch> _touches;
    static constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::Count);
    std::array<bool, KeyCount> _held{};
    std::array<bool, KeyCount> _down{};
    std::array<bool, KeyCount> _up{};
    std::string _inputString;
    PointerBlocker _blocker;
    std::vector<GestureRecognizer*> _recognizers;  // null holes while dispatching
    int _dispatchDepth = 0;
    bool _textInputActive = false;
};

}  // namespace engine
