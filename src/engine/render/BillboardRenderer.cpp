/*
 * Turns one billboard into at most two quads in the render queue. The alignment picks the quad's
 * axes and the scale components that stretch it, a visibility test can drop it early, and one
 * style and depth then serve both the unfilled right part and the filled left part.
 */
#include "engine/render/BillboardRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderView.h"

namespace engine {

void BillboardRenderer::CollectDraws(const RenderView& view, RenderQueue& queue) const
{
    const Transform& t = GetTransform();
    const Vector3 scale = t.GetLossyScale();
    Vector3 right, up;
    float width = size.x, height = size.y;
    switch (alignment) {
    case BillboardAlignment::FaceCamera:
        right = view.right;
        up = view.up;
        width *= scale.x;
        height *= scale.y;
        break;
    case BillboardAlignment::Flat:
        right = t.Right();
        up = t.Forward();
        width *= scale.x;
        // The quad's height runs along the object's forward axis here, so z scale stretches it,
        // not y.
        height *= scale.z;
        break;
    case BillboardAlignment::Transform:
        right = t.Right();
        up = t.Up();
        width *= scale.x;
        height *= scale.y;
        break;
    }
    const Vector3 center = t.GetPosition();
    // Size or scale can be negative, which mirrors the quad; the absolute values keep the radius
    // positive.
    if (!view.IsSphereVisible(center, 0.5f * (std::abs(width) + std::abs(height)))) return;

    QuadStyle style;
    style.texture = sprite ? sprite->texture : nullptr;
    style.coverage = coverage;
    style.blend = blend;
    style.depthTest = depthTest;
    style.sortingOrder = sortingOrder;
    queue.BeginQuads(style, view.GetDepth(center));

    const Vector2 uvMin = sprite ? sprite->uvMin : Vector2(0, 0);
    const Vector2 uvMax = sprite ? sprite->uvMax : Vector2(1, 1);
    const float left = -pivot.x * width, bottom = -pivot.y * height;
    const float top = bottom + height;
    auto addSpan = [&](float from, float to, const Color& c, float uFrom, float uTo) {
        const Vector3 corners[4] = {center + right * (left + from * width) + up * top,
                                    center + right * (left + to * width) + up * top,
                                    center + right * (left + to * width) + up * bottom,
                                    center + right * (left + from * width) + up * bottom};
        queue.AddQuad(corners, {uFrom, uvMin.y}, {uTo, uvMax.y}, DrawList2D::PackColor(c));
    };
    const float fill = math::Clamp01(fillAmount);
    // The texture is cut at the same fraction as the quad, so the sprite runs on across the split:
    // with u from 0.5 to 1, a fill of 0.25 cuts at u 0.625.
    const float uFill = uvMin.x + (uvMax.x - uvMin.x) * fill;
    if (fill < 1.0f && backgroundColor.a > 0.0f) addSpan(fill, 1.0f, backgroundColor, uFill, uvMax.x);
    if (fill > 0.0f) addSpan(0.0f, fill, color, uvMin.x, uFill);
}

}  // namespace engine
