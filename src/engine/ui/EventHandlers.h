#pragma once

#include <string_view>

#include "engine/input/Key.h"
#include "engine/ui/PointerEventData.h"

// Interfaces a UI component implements to receive events from the EventSystem. An event goes to
// every active, enabled component of the receiving object that implements its interface. The
// receiving object is found from the raycast target under the finger upwards: the nearest object
// (the target itself or an ancestor) with a handler of that kind.
namespace engine {

class PointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;

protected:
    ~PointerDownHandler() = default;
};

// Sent to the object that took the press, when the finger lifts anywhere.
class PointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;

protected:
    ~PointerUpHandler() = default;
};

// Press and release on the same object, without a drag that passed the gesture to another object.
class PointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;

protected:
    ~PointerClickHandler() = default;
};

// Begin and end drag go to the object found as drag receiver at the press (the nearest with a
// DragHandler), once the finger has moved the drag threshold away from the press.
class BeginDragHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;

protected:
    ~BeginDragHandler() = default;
};

class DragHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;

protected:
    ~DragHandler() = default;
};

class EndDragHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;

protected:
    ~EndDragHandler() = default;
};

// Selection: a press selects nothing by itself; a component (a text field) selects its object
// through EventSystem::SetSelected. A press on anything that is not the selected object's
// selectable deselects it.
class SelectHandler {
public:
    virtual void OnSelect() = 0;

protected:
    ~SelectHandler() = default;
};

class DeselectHandler {
public:
    virtual void OnDeselect() = 0;

protected:
    ~DeselectHandler() = default;
};

// Typing, delivered to the selected object in arrival order with the pointer events.
class TextInputHandler {
public:
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnKeyDown(Key key) = 0;

protected:
    ~TextInputHandler() = default;
};

}  // namespace engine
