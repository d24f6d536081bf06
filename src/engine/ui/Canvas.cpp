/*
 * Computes the canvas scale for a window and keeps the canvas registered with UISystem while it is
 * enabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/UISystem.h"

namespace engine {

float Canvas::ComputeScaleFactor(const Vector2& screen) const
{
    // Guards the divisions and logarithms below against zero or negative sizes; the scale is then
    // 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float w = screen.x / referenceResolution.x;
    const float h = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(w, h);
    case ScreenMatchMode::Shrink:
        return std::max(w, h);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blend in log space so that halving one ratio weighs as much as doubling the other.
    const float t = math::Clamp01(matchWidthOrHeight);
    // With w = 2, h = 0.5 and t = 0.5 the logs 1 and -1 cancel and give 1, where a linear blend
    // would give 1.25.
    return std::pow(2.0f, std::log2(w) * (1 - t) + std::log2(h) * t);
}

void Canvas::OnEnable()
{
    if (UISystem* ui = GetScene()->GetContext().Get<UISystem>()) ui->RegisterCanvas(*this);
}

void Canvas::OnDisable()
{
    if (UISystem* ui = GetScene()->GetContext().Get<UISystem>()) ui->UnregisterCanvas(*this);
}

}  // namespace engine
