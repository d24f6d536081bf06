/*
 * Replays the frame's input events as calls on UI components. ProcessFrame keeps one
 * PointerEventData per pressed finger in _pointers: PointerDown creates it and settles the press
 * and drag receivers, PointerMove updates it, and PointerUp works on a copy already taken out of
 * the map. Receivers are found by climbing from the raycast hit with FindHandler and called
 * through Execute. Handlers may change the selection or destroy objects, so state is stored before
 * they are called and read again afterwards.
 */
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

template <class Handler>
bool HasHandler(const GameObject& object)
{
    for (const auto& c : object.GetAllComponents())
        if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    return false;
}

// The nearest object from `start` upwards with an active handler of this kind.
template <class Handler>
GameObject* FindHandler(GameObject* start)
{
    for (GameObject* o = start; o; o = o->GetParent())
        if (HasHandler<Handler>(*o)) return o;
    return nullptr;
}

// Calls every active handler of this kind on the object. Handlers may destroy or disable
// anything: each is checked alive just before its call.
template <class Handler, class Call>
void Execute(GameObject* object, Call&& call)
{
    if (!object) return;
    // Collected first, because a handler may add or remove components while the calls run. The Ref
    // tells whether the component still lives; the raw Handler pointer beside it cannot, so the
    // Ref is tested first.
    std::vector<std::pair<Ref<Component>, Handler*>> handlers;
    for (const auto& c : object->GetAllComponents())
        if (auto* h = dynamic_cast<Handler*>(c.get()); h && c->IsActiveAndEnabled()) handlers.emplace_back(c.get(), h);
    for (auto& [component, handler] : handlers)
        if (component && component->IsActiveAndEnabled()) call(*handler);
}

}  // namespace

EventSystem& EventSystem::Install(Engine& engine)
{
    Context& context = engine.GetContext();
    // An Input or UISystem already in the context is reused, so Install can follow their own
    // installation.
    Input& input = context.Get<Input>() ? *context.Get<Input>() : Input::Install(engine);
    UISystem& ui = context.Get<UISystem>() ? *context.Get<UISystem>() : UISystem::Install(engine);
    EventSystem& events = context.Emplace<EventSystem>(input, ui);
    engine.AddPhaseHandler(FramePhase::BeginFrame, [&events] { events.ProcessFrame(); }, BeginFrameOrder);
    return events;
}

EventSystem::EventSystem(Input& input, UISystem& ui) : _input(input), _ui(ui)
{
    _input.SetPointerBlocker([this](const Vector2& p) { return IsPointerOverUI(p); });
}

EventSystem::~EventSystem()
{
    // The blocker lambda captures this, so it must be gone before the object is.
    _input.SetPointerBlocker(nullptr);
}

bool EventSystem::IsPointerOverUI(const Vector2& p) const
{
    return _ui.Raycast(p) != nullptr;
}

const PointerEventData* EventSystem::GetPointer(FingerId finger) const
{
    auto it = _pointers.find(finger);
    return it == _pointers.end() ? nullptr : &it->second;
}

void EventSystem::SetSelected(GameObject* object)
{
    if (_selected.Get() == object) return;
    GameObject* previous = _selected.Get();
    // Stored before OnDeselect runs, so a handler that asks for the selection sees the new one. If
    // that handler selects something else, the test below fails and OnSelect is not sent for an
    // object that has already lost the selection.
    _selected = object;
    Execute<DeselectHandler>(previous, [](DeselectHandler& h) { h.OnDeselect(); });
    if (_selected.Get() == object) Execute<SelectHandler>(object, [](SelectHandler& h) { h.OnSelect(); });
}

void EventSystem::ProcessFrame()
{
    using T = InputEvent::Type;
    for (const InputEvent& e : _input.GetFrameEvents()) {
        switch (e.type) {
        case T::PointerDown:
            PointerDown(e.finger, e.position);
            break;
        case T::PointerMove:
        case T::PointerUp:
        case T::PointerCancel: {
            auto it = _pointers.find(e.finger);
            // A finger without a tracked press, such as a pointer that moves while up, raises no
            // UI events.
            if (it == _pointers.end()) break;
            if (e.type == T::PointerMove) {
                PointerMove(it->second, e.position);
            } else {
                // Taken out of the map before the handlers run: GetPointer already returns null
                // inside OnPointerUp, and the data stays valid whatever the handlers do to
                // _pointers.
                PointerEventData data = std::move(it->second);
                _pointers.erase(it);
                // A cancel reuses the last known position, so its delta is zero.
                PointerUp(data, e.type == T::PointerCancel ? data.position : e.position, e.type == T::PointerCancel);
            }
            break;
        }
        case T::Text:
            Execute<TextInputHandler>(_selected.Get(), [&](TextInputHandler& h) { h.OnTextInput(e.text); });
            break;
        case T::KeyDown:
            Execute<TextInputHandler>(_selected.Get(), [&](TextInputHandler& h) { h.OnKeyDown(e.key); });
            break;
        case T::KeyUp:
            break;
        }
    }
}

void EventSystem::PointerDown(FingerId finger, const Vector2& position)
{
    PointerEventData data;
    data.pointerId = finger;
    data.position = data.pressPosition = position;
    GameObject* hit = _ui.Raycast(position);
    data.pointerCurrentRaycast = hit;
    data.rawPointerPress = hit;
    data.eligibleForClick = true;

    // Done before the press handlers, so that a component which selects its object in
    // OnPointerDown is not deselected by the same press.
    if (_selected && FindHandler<SelectHandler>(hit) != _selected.Get()) SetSelected(nullptr);

    GameObject* pressed = FindHandler<PointerDownHandler>(hit);
    // Lets an object with only a click handler become the pressed object; the Execute below then
    // finds nothing to call on it.
    if (!pressed) pressed = FindHandler<PointerClickHandler>(hit);
    data.pointerPress = pressed;
    data.pointerDrag = FindHandler<DragHandler>(hit);
    // Stored before the handlers run, so that GetPointer sees the press from inside them.
    PointerEventData& stored = _pointers[finger] = data;
    Execute<PointerDownHandler>(stored.pointerPress.Get(), [&](PointerDownHandler& h) { h.OnPointerDown(stored); });
}

void EventSystem::PointerMove(PointerEventData& data, const Vector2& position)
{
    data.delta = position - data.position;
    data.position = position;
    data.pointerCurrentRaycast = _ui.Raycast(position);
    // Measured from the press, not from the last move, so slow movement adds up. With a threshold
    // of 10, a press at (100, 100) that reaches (106, 108) is exactly 10 away and begins the drag.
    if (data.pointerDrag && !data.dragging && glm::length(position - data.pressPosition) >= dragThreshold) {
        data.dragging = true;
        Execute<BeginDragHandler>(data.pointerDrag.Get(), [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
        if (data.pointerPress != data.pointerDrag) {
            GameObject* pressed = data.pointerPress.Get();
            // Cleared before the call, so the later PointerUp finds no pressed object and sends
            // neither a second pointer up nor a click.
            data.pointerPress = nullptr;
            data.eligibleForClick = false;
            Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
        }
    }
    // The move that begins the drag also sends the first OnDrag, whose delta covers that move only
    // and not the whole way from the press.
    if (data.dragging) Execute<DragHandler>(data.pointerDrag.Get(), [&](DragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(PointerEventData& data, const Vector2& position, bool cancelled)
{
    data.delta = position - data.position;
    data.position = position;
    GameObject* over = cancelled ? nullptr : _ui.Raycast(position);
    data.pointerCurrentRaycast = over;
    GameObject* pressed = data.pointerPress.Get();
    Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    // pointerPress is read again because OnPointerUp may have destroyed the object. The climb from
    // the target under the finger lets a release over a child, such as a label, count for its
    // button. A drag received by the pressed object itself does not prevent the click.
    if (!cancelled && pressed && data.eligibleForClick && data.pointerPress && FindHandler<PointerClickHandler>(over) == pressed)
        Execute<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging) Execute<EndDragHandler>(data.pointerDrag.Get(), [&](EndDragHandler& h) { h.OnEndDrag(data); });
}

}  // namespace engine
