/*
 * Scrolls a content rectangle inside a viewport by changing the content's anchoredPosition. Drags,
 * normalised positions and inertia each work out a target and pass it to MoveContent, the one
 * place that writes the position and raises onValueChanged. ComputeBounds brings content and
 * viewport into the same local units, and ClampOffset turns those bounds into a correction. While
 * a drag lasts, LateUpdate only measures the speed; once it ends, that speed moves the content
 * until it decays or meets an edge.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Copies settings and references but no drag, velocity or onValueChanged listeners. The copied
// references still name the source's objects until RemapRefs passes them through the remap.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other), content(other.content), viewport(other.viewport), horizontal(other.horizontal), vertical(other.vertical),
      movementType(other.movementType), inertia(other.inertia), decelerationRate(other.decelerationRate)
{
}

void ScrollRect::RemapRefs(const RefRemap& remap)
{
    remap(content);
    remap(viewport);
}

RectTransform* ScrollRect::GetViewport() const
{
    if (RectTransform* v = viewport.Get()) return v;
    return RectTransform::Of(*GetGameObject());
}

// Only two opposite corners are converted, so the bounds are exact while the content is not
// rotated relative to the viewport. The shift adds what anchoredPosition has gained since the last
// pass, taking the content's parent units as viewport units.
bool ScrollRect::ComputeBounds(const Vector2& anchoredPosition, Bounds& out) const
{
    RectTransform* view = GetViewport();
    RectTransform* c = content.Get();
    if (!view || !c || !view->IsLaidOut() || !c->IsLaidOut()) return false;
    out.viewMin = view->GetRect().Min();
    out.viewMax = view->GetRect().Max();
    const Vector2 a = view->ScreenToLocal(c->LocalToScreen(c->GetRect().Min()));
    const Vector2 b = view->ScreenToLocal(c->LocalToScreen(c->GetRect().Max()));
    const Vector2 shift = anchoredPosition - c->GetLaidOutAnchoredPosition();
    out.contentMin = glm::min(a, b) + shift;
    out.contentMax = glm::max(a, b) + shift;
    return true;
}

// Returns the move that closes any gap, per enabled axis. With a view of 0..100, content at
// 10..260 gets -10 and content at -200..50 gets +50; content that already covers the view gets 0.
Vector2 ScrollRect::ClampOffset(const Bounds& b) const
{
    Vector2 offset{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float contentSize = b.contentMax[axis] - b.contentMin[axis];
        const float viewSize = b.viewMax[axis] - b.viewMin[axis];
        if (contentSize <= viewSize) offset[axis] = axis == 0 ? b.viewMin.x - b.contentMin.x : b.viewMax.y - b.contentMax.y;
        else if (b.contentMin[axis] > b.viewMin[axis]) offset[axis] = b.viewMin[axis] - b.contentMin[axis];
        else if (b.contentMax[axis] < b.viewMax[axis]) offset[axis] = b.viewMax[axis] - b.contentMax[axis];
    }
    return offset;
}

Vector2 ScrollRect::GetNormalizedPosition() const
{
    Bounds b;
    if (!content || !ComputeBounds(content->anchoredPosition, b)) return {0, 1};
    Vector2 n{0, 1};
    for (int axis = 0; axis < 2; ++axis) {
        const float range = (b.contentMax[axis] - b.contentMin[axis]) - (b.viewMax[axis] - b.viewMin[axis]);
        // With a view of 0..100 and content at -150..150 the range is 200 and the result 0.75.
        // Content that fits would divide by zero or less, so it keeps the default.
        if (range > 0.0001f) n[axis] = (b.viewMin[axis] - b.contentMin[axis]) / range;
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(const Vector2& position)
{
    Bounds b;
    if (!content || !ComputeBounds(content->anchoredPosition, b)) return;
    Vector2 anchored = content->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        const float range = (b.contentMax[axis] - b.contentMin[axis]) - (b.viewMax[axis] - b.viewMin[axis]);
        if (range <= 0.0001f) continue;
        const float n = movementType == MovementType::Clamped ? math::Clamp01(position[axis]) : position[axis];
        // The content's lower edge belongs at viewMin - n * range. In a 0..100 view with range
        // 200, n = 0.25 puts it at -50, so content starting at -150 moves by +100.
        anchored[axis] += (b.viewMin[axis] - n * range) - b.contentMin[axis];
    }
    MoveContent(anchored);
}

void ScrollRect::SetVerticalNormalizedPosition(float value)
{
    SetNormalizedPosition({GetNormalizedPosition().x, value});
}

void ScrollRect::SetHorizontalNormalizedPosition(float value)
{
    SetNormalizedPosition({value, GetNormalizedPosition().y});
}

// A disabled axis keeps its current value whatever the caller asks. An unchanged position returns
// early, so the call LateUpdate makes every frame raises no event while the content rests.
void ScrollRect::MoveContent(Vector2 anchored)
{
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) anchored.x = c->anchoredPosition.x;
    if (!vertical) anchored.y = c->anchoredPosition.y;
    if (anchored == c->anchoredPosition) return;
    c->anchoredPosition = anchored;
    onValueChanged.Invoke(GetNormalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    RectTransform* view = GetViewport();
    if (!IsActiveAndEnabled() || !content || !view) return;
    _dragging = true;
    _velocity = {0, 0};
    _pointerStart = view->ScreenToLocal(eventData.position);
    _contentStart = _previousPosition = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    RectTransform* view = GetViewport();
    if (!_dragging || !content || !view) return;
    // Measured from the start of the drag rather than summed from deltas, so errors do not build
    // up. A finger that overshoots a clamped edge must come back over that distance before the
    // content follows again.
    Vector2 anchored = _contentStart + (view->ScreenToLocal(eventData.position) - _pointerStart);
    Bounds b;
    if (movementType == MovementType::Clamped && ComputeBounds(anchored, b)) anchored += ClampOffset(b);
    MoveContent(anchored);
}

void ScrollRect::OnEndDrag(PointerEventData&)
{
    _dragging = false;
}

void ScrollRect::OnDisable()
{
    _dragging = false;
    _velocity = {0, 0};
}

void ScrollRect::LateUpdate()
{
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = GetTime().GetUnscaledDeltaTime();
    // The speed below is divided by dt, so a zero step must stop here.
    if (dt <= 0) return;
    Vector2 anchored = c->anchoredPosition;
    if (_dragging) {
        // Smoothed finger speed, carried on as inertia when the finger lifts.
        if (inertia) _velocity = glm::mix(_velocity, (anchored - _previousPosition) / dt, std::min(1.0f, dt * 10));
    } else if (_velocity != Vector2{0, 0}) {
        // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed of
        // 1000 falls to 135 after one second however many frames that takes.
        _velocity *= std::pow(decelerationRate, dt);
        if (glm::length(_velocity) < 1) _velocity = {0, 0};
        anchored += _velocity * dt;
    }
    Bounds b;
    // Runs even without velocity, so content or a viewport that changed size is brought back too.
    // Only the corrected axis loses its speed; the other glides on.
    if (!_dragging && movementType == MovementType::Clamped && ComputeBounds(anchored, b)) {
        const Vector2 offset = ClampOffset(b);
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) {
                anchored[axis] += offset[axis];
                _velocity[axis] = 0;
            }
    }
    MoveContent(anchored);
    _previousPosition = c->anchoredPosition;
}

}  // namespace engine
