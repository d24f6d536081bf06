#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

// A scroll view: dragging moves `content` (a child of `viewport`, by default this object) inside
// the viewport, on the enabled axes. Clamped movement keeps the content covering the viewport
// (content smaller than the viewport rests at its top and left). After a drag, inertia carries
// the content on and slows it by decelerationRate per second. Clip the viewport with a RectMask2D.
//
// normalizedPosition is 0 at the left and bottom, 1 at the right and top; content smaller than
// the viewport reads 0 horizontally and 1 vertically and ignores setting. The drag handlers are
// public so that a child that handles drags itself can hand a gesture over (the collection's
// long-press items do). Geometry comes from the last layout pass, moved by the changes to the
// content's anchoredPosition since, so reads and writes within a frame agree.
class ScrollRect final : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
    ENGINE_COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed left after one second

    Event<const Vector2&> onValueChanged;  // the normalised position, after every move

    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(const Vector2& position);
    float GetVerticalNormalizedPosition() const { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    float GetHorizontalNormalizedPosition() const { return GetNormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    const Vector2& GetVelocity() const { return _velocity; }  // canvas units per second
    void StopMovement() { _velocity = {0, 0}; }
    bool IsDragging() const { return _dragging; }

    void RemapRefs(const RefRemap& remap) override;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;  // inertia and clamping

private:
    struct Bounds {
        Vector2 viewMin, viewMax, contentMin, contentMax;
    };
    RectTransform* GetViewport() const;
    // Viewport-local bounds with the content at `anchoredPosition`; false before the first layout.
    bool ComputeBounds(const Vector2& anchoredPosition, Bounds& out) const;
    Vector2 ClampOffset(const Bounds& b) const;
    void MoveContent(Vector2 anchoredPosition);

    Vector2 _velocity{0, 0};
    Vector2 _pointerStart{0, 0};
    Vector2 _contentStart{0, 0};
    Vector2 _previousPosition{0, 0};
    bool _dragging = false;
};

}  // namespace engine
