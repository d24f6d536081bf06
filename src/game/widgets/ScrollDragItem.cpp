/*
 * Turns one press on a slot button into a tap, a scroll of the list or a move among its siblings.
 * OnPointerDown opens the press that Update times; once the button is draggable, the first OnDrag
 * takes it out of the layout, that and later ones move it, and OnEndDrag drops it. A swipe that
 * OnBeginDrag hands over goes to the list until it ends. The list and its measured corners are
 * shared by all items, so ManualInit does nothing until some item's Start has found the list.
 */
#include "game/widgets/ScrollDragItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

void ScrollDragItem::RemapRefs(const engine::RefRemap& remap)
{
    remap(layoutElement);
    remap(image);
}

void ScrollDragItem::Start()
{
    if (!layoutElement) layoutElement = GetComponent<engine::LayoutElement>();
    if (!image) image = GetComponent<engine::Image>();
    engine::GameObject* parent = GetGameObject()->GetParent();
    if (const engine::GridLayoutGroup* grid = parent ? parent->GetComponent<engine::GridLayoutGroup>() : nullptr)
        spacing = grid->spacing;
    if (!scrollRect) {
        for (engine::GameObject* up = parent; up && !scrollRect; up = up->GetParent())
            scrollRect = up->GetComponent<engine::ScrollRect>();
    }
}

void ScrollDragItem::ManualInit()
{
    engine::ScrollRect* list = scrollRect.Get();
    if (!list) return;
    engine::RectTransform* view = list->viewport ? list->viewport.Get() : engine::RectTransform::Of(*list->GetGameObject());
    // Before the first layout there is nothing to measure, and the corners keep their earlier
    // values.
    if (!view || !view->IsLaidOut()) return;
    engine::Vector2 corners[4];
    view->GetScreenCorners(corners);
    std::copy(std::begin(corners), std::end(corners), parentConers.begin());
}

engine::RectTransform* ScrollDragItem::Rect() const
{
    return engine::RectTransform::Of(*GetGameObject());
}

engine::RectTransform* ScrollDragItem::ParentRect() const
{
    engine::GameObject* parent = GetGameObject()->GetParent();
    return parent ? engine::RectTransform::Of(*parent) : nullptr;
}

void ScrollDragItem::SetScale(float scale)
{
    GetTransform().SetLocalScale(engine::Vector3(scale, scale, scale));
}

// --- the press ---

void ScrollDragItem::OnPointerDown(engine::PointerEventData& eventData)
{
    isPointerDown = true;
    IsClick = false;
    eventDataPoint = eventData.position;
}

void ScrollDragItem::OnPointerUp(engine::PointerEventData&)
{
    // A lift after a scroll of the list is no tap either: the button under the finger moved with it.
    IsClick = !canDrag && !isDragParent;
    isPointerDown = false;
    canDrag = false;
    pointerDownTime = 0;
    SetScale(RestingScale);
}

void ScrollDragItem::Update()
{
    // While the list has the gesture the press timer stands still, so the button cannot become
    // draggable halfway through a scroll.
    if (isDragParent) return;
    if (isPointerDown && !canDrag) {
        pointerDownTime += GetTime().GetDeltaTime();
        if (pointerDownTime >= DragDelay) {
            canDrag = true;
            const engine::Vector3 scale = GetTransform().GetLocalScale();
            GetTransform().SetLocalScale(scale * DragScale);
        }
    }
    engine::ScrollRect* list = scrollRect.Get();
    if (!startDrag || !list) return;
    // Screen y grows downwards: below the bottom edge is past the bottom corners' y.
    const float bottom = std::max(parentConers[0].y, parentConers[3].y);
    const float top = std::min(parentConers[1].y, parentConers[2].y);
    const float step = GetTime().GetDeltaTime() * scrollSensitive;
    // Works from the last stored finger position, so a finger held still past an edge keeps
    // scrolling. At 0.8 per second the whole list passes in 1.25 s, and the position stays within
    // 0 to 1.
    const float position = list->GetVerticalNormalizedPosition();
    if (eventDataPoint.y > bottom)
        list->SetVerticalNormalizedPosition(std::max(position - step, 0.0f));
    else if (eventDataPoint.y < top)
        list->SetVerticalNormalizedPosition(std::min(position + step, 1.0f));
}

// --- the drag ---

void ScrollDragItem::OnBeginDrag(engine::PointerEventData& eventData)
{
    eventDataPoint = eventData.position;
    // Decided only here, at the start of the drag: a press at y 100 that has reached 109 goes to
    // the list, one at 108 does not.
    if (!canDrag && std::abs(eventData.position.y - eventData.pressPosition.y) > HandOverDistance && scrollRect) {
        isDragParent = true;
        scrollRect->OnBeginDrag(eventData);
    }
}

void ScrollDragItem::OnDrag(engine::PointerEventData& eventData)
{
    eventDataPoint = eventData.position;
    if (isDragParent) {
        if (scrollRect) scrollRect->OnDrag(eventData);
        return;
    }
    if (!canDrag) return;
    if (!startDrag) {
        startDrag = true;
        // The old place must be read before SetAsLastSibling changes it; Drop compares against it.
        curSibling = static_cast<int>(GetGameObject()->GetSiblingIndex());
        if (engine::RectTransform* rt = Rect(); rt && rt->IsLaidOut()) sizeDelta = rt->GetRect().Size();
        GetGameObject()->SetAsLastSibling();
        if (layoutElement) layoutElement->ignoreLayout = true;
    }
    FollowFinger(eventData.position);
}

void ScrollDragItem::OnEndDrag(engine::PointerEventData& eventData)
{
    if (isDragParent) {
        if (scrollRect) scrollRect->OnEndDrag(eventData);
        isDragParent = false;
        return;
    }
    if (!startDrag) return;
    eventDataPoint = eventData.position;
    Drop();
}

engine::Vector2 ScrollDragItem::ClampedLocal(const engine::Vector2& screen) const
{
    const engine::RectTransform* parent = ParentRect();
    if (!parent) return {0, 0};
    engine::Vector2 point = screen;
    // Opposite corners are equal while nothing has been measured; the point then passes unclamped.
    // The per-component min and max are needed because the bottom left corner has the larger
    // screen y.
    if (parentConers[0] != parentConers[2]) {
        const engine::Vector2 lo = glm::min(parentConers[0], parentConers[2]);
        const engine::Vector2 hi = glm::max(parentConers[0], parentConers[2]);
        point = glm::clamp(point, lo, hi);
    }
    return parent->ScreenToLocal(point);
}

void ScrollDragItem::FollowFinger(const engine::Vector2& screen)
{
    engine::RectTransform* rt = Rect();
    const engine::RectTransform* parent = ParentRect();
    if (!rt || !parent) return;
    // The grid anchors its children at its top left.
    const engine::Rect& area = parent->GetRect();
    // Measured from the parent's top left, y up: in an area at (-300, -400) of 600 by 800, the
    // local point (0, 0) becomes (300, -400).
    rt->anchoredPosition = ClampedLocal(screen) - engine::Vector2(area.x, area.y + area.height);
}

int ScrollDragItem::PlaceAt(const engine::Vector2& local) const
{
    const engine::RectTransform* parent = ParentRect();
    const engine::GridLayoutGroup* grid = parent ? parent->GetGameObject()->GetComponent<engine::GridLayoutGroup>() : nullptr;
    const int columns = grid && grid->constraint == engine::GridLayoutGroup::Constraint::FixedColumnCount
                            ? std::max(grid->constraintCount, 1)
                            : FallbackColumns;
    const engine::Rect area = parent ? parent->GetRect() : engine::Rect{};
    const float left = grid ? grid->padding.left : 0, top = grid ? grid->padding.top : 0;
    // From the top left of the first cell, in cells.
    const float x = (local.x - area.x - left) / std::max(sizeDelta.x + spacing.x, 1.0f);
    const float y = (area.y + area.height - top - local.y) / std::max(sizeDelta.y + spacing.y, 1.0f);
    const int column = std::clamp(static_cast<int>(std::floor(x)), 0, columns - 1);
    const int row = std::max(static_cast<int>(std::floor(y)), 0);
    return column + row * columns;
}

void ScrollDragItem::Drop()
{
    startDrag = false;
    engine::GameObject* parent = GetGameObject()->GetParent();
    const int last = parent ? static_cast<int>(parent->GetChildren().size()) - 1 : 0;
    // The row has no upper limit in PlaceAt, so a drop below the last button is cut here: with 7
    // children, place 9 becomes 6.
    sibling = std::clamp(PlaceAt(ClampedLocal(eventDataPoint)), 0, std::max(last, 0));
    GetGameObject()->SetSiblingIndex(static_cast<std::size_t>(sibling));
    // Back in the layout only after the sibling index is set, so the grid places the button by its
    // new order.
    if (layoutElement) layoutElement->ignoreLayout = false;
    if (sibling != curSibling) IsDirty = true;
}
