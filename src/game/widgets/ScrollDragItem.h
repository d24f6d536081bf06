#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
class LayoutElement;
class RectTransform;
class ScrollRect;
}  // namespace engine

// The long-press drag that reorders the slot buttons of the collection panel, on each of its
// buttons. A press held DragDelay seconds makes the button draggable: it grows to 1.2 times its
// scale, follows the finger inside the scroll list (drawn over the other buttons, out of the grid's
// layout) and, when dropped, takes the grid place under it. A vertical swipe that starts before
// the button is draggable scrolls the list instead; a drag near the list's top or bottom edge
// scrolls it too. The order changes only the buttons' sibling order: the collection applies it to
// the slots (its Sort) when the slot bar next catches up.
//
// IsClick tells the slot button a tap from a drag: set at the lift, true only when the press
// neither became draggable nor scrolled the list.
//
// Lifecycle: Start finds the layout element, the image, the grid's spacing and, once for all
// buttons, the scroll list above it. ManualInit (the panel, when its opening animation has ended)
// measures the scroll list. Update runs the press timer and the edge scrolling.
class ScrollDragItem final : public engine::Component,
                             public engine::PointerDownHandler,
                             public engine::PointerUpHandler,
                             public engine::BeginDragHandler,
                             public engine::DragHandler,
                             public engine::EndDragHandler {
    ENGINE_COMPONENT(ScrollDragItem)
public:
    static constexpr float DragDelay = 0.9f;          // seconds of press before the button moves
    static constexpr float DragScale = 1.2f;          // times the resting scale while draggable
    static constexpr float RestingScale = 0.9f;       // the button's scale in the panel
    static constexpr float HandOverDistance = 8;      // vertical pixels that make a swipe scroll
    static constexpr float EdgeScrollSpeed = 0.8f;    // normalised position per second
    static constexpr int FallbackColumns = 5;         // of a parent without a grid

    engine::Ref<engine::LayoutElement> layoutElement;
    engine::Ref<engine::Image> image;
    engine::Vector2 sizeDelta{0, 0};  // the button's laid-out size, canvas units
    engine::Vector2 spacing{0, 0};    // the grid's spacing

    bool isDragParent = false;  // this gesture was handed to the scroll list
    bool isPointerDown = false;
    bool canDrag = false;       // the press has lasted DragDelay
    bool startDrag = false;     // the button left the layout for this drag
    engine::Vector2 eventDataPoint{0, 0};  // the finger's last position, window pixels
    float scrollSensitive = EdgeScrollSpeed;
    float pointerDownTime = 0;
    int curSibling = 0;  // the place before the drag
    int sibling = 0;     // the place it was dropped on

    bool IsClick = false;

    // Some drag has changed the order since the collection was last sorted; the slot bar clears it.
    static inline bool IsDirty = false;

    // Measures the scroll list (its four screen corners: bottom left, top left, top right, bottom
    // right), which the dragged buttons stay inside.
    static void ManualInit();
    static engine::ScrollRect* GetScrollRect() { return scrollRect.Get(); }
    static const std::array<engine::Vector2, 4>& GetParentCorners() { return parentConers; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Start() override;
    void Update() override;

private:
    // The finger's position in the parent's layout space, clamped to the scroll list.
    engine::Vector2 ClampedLocal(const engine::Vector2& screen) const;
    // The grid place of a point of the parent's layout space.
    int PlaceAt(const engine::Vector2& local) const;
    void FollowFinger(const engine::Vector2& screen);
    void Drop();
    void SetScale(float scale);
    engine::RectTransform* Rect() const;
    engine::RectTransform* ParentRect() const;

    static inline engine::Ref<engine::ScrollRect> scrollRect;
    static inline std::array<engine::Vector2, 4> parentConers{};
};
