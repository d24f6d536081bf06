#pragma once

#include <unordered_map>

#include "engine/core/Context.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Engine;
class GameObject;
class Input;
class UISystem;

// Turns this frame's input events into UI events (EventSystem handlers, EventHandlers.h), in
// arrival order, each finger on its own:
// - down: the topmost raycast target under the finger (UISystem::Raycast) is the raw target;
//   pointer down goes to the nearest object from it upwards with a PointerDownHandler, which
//   becomes the pressed object (or, with none, the nearest with a PointerClickHandler); the
//   nearest with a DragHandler becomes the drag receiver.
// - move: once the finger is dragThreshold pixels from the press, begin drag, then a drag per
//   move, go to the drag receiver; if that is not the pressed object, the pressed object gets
//   pointer up at once and no click.
// - up: pointer up to the pressed object; click to it if the finger lifts over it (its nearest
//   click handler from the target under the finger is the same object) and no drag took it
//   away; end drag to the drag receiver if a drag began. A cancel is an up without a click.
// Text and key events go to the selected object (a text field). A press on anything else
// deselects it.
//
// Runs in BeginFrame after Input (BeginFrameOrder), on the rectangles of the previous layout, so
// handlers run before the components' Update. Installs itself as Input's pointer blocker, so a
// press on a raycast target starts no gesture.
class EventSystem final : public Subsystem {
public:
    static constexpr int BeginFrameOrder = -100;

    // Installs Input and UISystem first when the engine has none.
    static EventSystem& Install(Engine& engine);
    EventSystem(Input& input, UISystem& ui);
    ~EventSystem() override;

    float dragThreshold = 10;  // window pixels

    GameObject* GetSelected() const { return _selected.Get(); }
    // Deselects the previous object (DeselectHandler) and selects this one (SelectHandler).
    void SetSelected(GameObject* object);
    // The finger's press as tracked, or null when it is not down.
    const PointerEventData* GetPointer(FingerId finger) const;
    bool IsPointerOverUI(const Vector2& screenPoint) const;

    void ProcessFrame();  // Install registers it at BeginFrame; public for tests

private:
    void PointerDown(FingerId finger, const Vector2& position);
    void PointerMove(PointerEventData& data, const Vector2& position);
    void PointerUp(PointerEventData& data, const Vector2& position, bool cancelled);

    Input& _input;
    UISystem& _ui;
    std::unordered_map<FingerId, PointerEventData> _pointers;
    Ref<GameObject> _selected;
};

}  // namespace engine
