#include "game/core/GuideMask.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {
// Lays `piece` over the mask-local rectangle [min, max] of a parent whose local rectangle is `parent`.
void Cover(engine::RectTransform* piece, const engine::Rect& parent, engine::Vector2 min, engine::Vector2 max)
{
    if (!piece) return;
    max = glm::max(min, max);
    piece->SetAnchors({0, 0}, {0, 0});
    piece->pivot = {0, 0};
    piece->anchoredPosition = min - parent.Min();
    piece->sizeDelta = max - min;
}
}  // namespace

void GuideMask::Init()
{
    Self = this;
}

void GuideMask::Play(engine::RectTransform* target)
{
    _target = target;
    _targetMin = _targetMax = {0, 0};
    GetGameObject()->SetActive(true);
    PlaceHole();
}

void GuideMask::Close()
{
    _target = nullptr;
    GetGameObject()->SetActive(false);
}

bool GuideMask::IsOpen() const
{
    return GetGameObject()->IsActiveInHierarchy();
}

bool GuideMask::IsRaycastLocationValid(const engine::Vector2& screenPoint) const
{
    // The target's own rectangle of the same layout pass as the press, not the drawn hole, which
    // may lag a frame behind a control that is still moving in.
    const engine::RectTransform* target = _target.Get();
    if (!target || !target->IsLaidOut() || !target->GetGameObject()->IsActiveInHierarchy()) return true;
    return !target->ContainsScreenPoint(screenPoint);
}

void GuideMask::LateUpdate()
{
    PlaceHole();
}

void GuideMask::PlaceHole()
{
    engine::RectTransform* self = engine::RectTransform::Of(*GetGameObject());
    if (!self) return;
    const engine::Rect area = self->GetRect();
    const engine::RectTransform* target = _target.Get();
    if (target && target->IsLaidOut() && target->GetGameObject()->IsActiveInHierarchy()) {
        const engine::Rect screen = target->GetScreenRect();
        const engine::Vector2 a = self->ScreenToLocal(screen.Min());
        const engine::Vector2 b = self->ScreenToLocal(screen.Max());
        _targetMin = glm::min(a, b);
        _targetMax = glm::max(a, b);
    } else {
        _targetMin = _targetMax = {0, 0};
    }
    const engine::Vector2 lo = area.Min(), hi = area.Max();
    if (_targetMin == _targetMax) {
        // No hole: one piece covers everything, the frame goes out of sight.
        Cover(dims[0].Get(), area, lo, hi);
        for (int i = 1; i < 4; ++i) Cover(dims[static_cast<std::size_t>(i)].Get(), area, lo, lo);
        if (_targetArea) {
            Cover(_targetArea.Get(), area, hi + engine::Vector2{1000, 1000}, hi + engine::Vector2{1000, 1000});
        }
        return;
    }
    const engine::Vector2 min = glm::clamp(_targetMin, lo, hi), max = glm::clamp(_targetMax, lo, hi);
    Cover(dims[0].Get(), area, lo, {hi.x, min.y});
    Cover(dims[1].Get(), area, {lo.x, max.y}, hi);
    Cover(dims[2].Get(), area, {lo.x, min.y}, {min.x, max.y});
    Cover(dims[3].Get(), area, {max.x, min.y}, {hi.x, max.y});
    Cover(_targetArea.Get(), area, _targetMin, _targetMax);
}

void GuideMask::RemapRefs(const engine::RefRemap& remap)
{
    remap(_targetArea);
    for (engine::Ref<engine::RectTransform>& dim : dims) remap(dim);
    remap(_target);
}
