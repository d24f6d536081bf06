#include "platform/channel_sdk/AdRectPlaceholder.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace platform {

void AdRectPlaceholder::LateUpdate()
{
    engine::RectTransform* source = target.Get();
    engine::RectTransform* self = GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = GetGameObject()->GetComponentInParent<engine::Canvas>();
    const engine::UISystem* ui = GetScene()->GetContext().Get<engine::UISystem>();
    if (!source || !source->IsLaidOut() || !self || !canvas || !ui) return;

    // Window pixels (y down, from the top left) to canvas units (y up, from the bottom left).
    const engine::Vector2 screen = ui->GetScreenSize();
    const float scale = canvas->ComputeScaleFactor(screen);
    const engine::Rect r = source->GetScreenRect();
    self->anchorMin = self->anchorMax = self->pivot = {0, 0};
    self->anchoredPosition = {r.x / scale, (screen.y - r.y - r.height) / scale};
    self->sizeDelta = {r.width / scale, r.height / scale};
}

}  // namespace platform
