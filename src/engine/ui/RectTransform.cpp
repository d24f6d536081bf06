/*
 * Edits the placement of a UI rectangle and reads back where the last layout pass put it. The
 * offset setters and Stretch change only anchors, anchoredPosition and sizeDelta, so corners and
 * screen bounds keep their old values until the next pass. Of and GetParts serve callers that
 * visit many objects each frame: the first finds the RectTransform by exact type, the second
 * caches the object's UI components.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/WorldFollower.h"

namespace engine {

// Moving this corner by d shrinks the size by d, and the pivot shifts by the share of d that holds
// the upper corner still. With pivot 0.5, size 100 and position 0, going from -50 to -30 gives
// size 80 at position 10: the upper offset stays 50.
void RectTransform::SetOffsetMin(const Vector2& offset)
{
    const Vector2 d = offset - GetOffsetMin();
    sizeDelta -= d;
    anchoredPosition += d * (Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(const Vector2& offset)
{
    const Vector2 d = offset - GetOffsetMax();
    sizeDelta += d;
    anchoredPosition += d * pivot;
}

void RectTransform::Stretch(const Vector2& insetMin, const Vector2& insetMax)
{
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsetMin(insetMin);
    SetOffsetMax(-insetMax);
}

void RectTransform::GetScreenCorners(Vector2 corners[4]) const
{
    const Vector2 lo = _rect.Min(), hi = _rect.Max();
    corners[0] = LocalToScreen(lo);
    corners[1] = LocalToScreen({lo.x, hi.y});
    corners[2] = LocalToScreen(hi);
    corners[3] = LocalToScreen({hi.x, lo.y});
}

Rect RectTransform::GetScreenRect() const
{
    Vector2 c[4];
    GetScreenCorners(c);
    // Rotation or a negative scale can make any corner the extreme one, so all four take part.
    const Vector2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    const Vector2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    return Rect::FromMinMax(lo, hi);
}

RectTransform* RectTransform::Of(const GameObject& object)
{
    // An exact type test, not a dynamic_cast: RectTransform is final and this runs for every UI
    // object every frame.
    for (const auto& c : object.GetAllComponents())
        if (typeid(*c) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
    return nullptr;
}

const RectTransform::Parts& RectTransform::GetParts() const
{
    // The instance ids of the components identify the list: adding or destroying any component
    // changes the signature, even if an address is reused.
    const auto& components = GetGameObject()->GetAllComponents();
    std::uint64_t signature = components.size();
    for (const auto& c : components) signature = signature * 0x9E3779B97F4A7C15ull + c->GetInstanceId();
    if (signature == _partsSignature) return _parts;
    _partsSignature = signature;
    // The slots must be null before the refill, because the lambda below fills only empty ones;
    // the earliest matching component in the list wins.
    _parts = {};
    const auto first = [](auto*& slot, Component* c) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
        // The cast accepts derived classes, so a Text fills the graphic slot.
        if (!slot) slot = dynamic_cast<T*>(c);
    };
    for (const auto& owned : components) {
        Component* c = owned.get();
        first(_parts.canvas, c);
        first(_parts.graphic, c);
        first(_parts.group, c);
        first(_parts.mask, c);
        first(_parts.grid, c);
        first(_parts.fitter, c);
        first(_parts.layoutElement, c);
        first(_parts.follower, c);
        first(_parts.outline, c);
    }
    return _parts;
}

}  // namespace engine
