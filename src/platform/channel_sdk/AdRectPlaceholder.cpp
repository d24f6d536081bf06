#include "platform/channel_sdk/AdRectPlaceholder.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace platform {

void AdRectPlaceholder::Follow(engine::RectTransform* target)
{
    _target = target;
    _following = target != nullptr;
    // Until LateUpdate has placed it over the target, it may still stand where it was before.
    SetShown(!_following);
}

void AdRectPlaceholder::SetShown(bool shown)
{
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->alpha = shown ? 1.0f : 0.0f;
}

void AdRectPlaceholder::LateUpdate()
{
    if (!_following) return;
    engine::RectTransform* source = _target.Get();
    engine::RectTransform* self = GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = GetGameObject()->GetComponentInParent<engine::Canvas>();
    const engine::UISystem* ui = GetScene()->GetContext().Get<engine::UISystem>();
    const bool placeable = source && source->GetGameObject()->IsActiveInHierarchy() && source->IsLaidOut();
    if (!placeable || !self || !canvas || !ui) {
        SetShown(false);
        return;
    }

    // Window pixels (y down, from the top left) to canvas units (y up, from the bottom left).
    const engine::Vector2 screen = ui->GetScreenSize();
    const float scale = canvas->ComputeScaleFactor(screen);
    const engine::Rect r = source->GetScreenRect();
    self->anchorMin = self->anchorMax = self->pivot = {0, 0};
    self->anchoredPosition = {r.x / scale, (screen.y - r.y - r.height) / scale};
    self->sizeDelta = {r.width / scale, r.height / scale};
    SetShown(true);
}

}  // namespace platform
