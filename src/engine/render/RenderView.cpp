#include "engine/render/RenderView.h"

namespace engine {

void RenderView::ComputeFrustum()
{
    // Gribb-Hartmann: the planes are sums and differences of the rows of the view-projection.
    const glm::mat4 m = glm::transpose(viewProjection);
    frustum = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (Vector4& p : frustum) p /= glm::length(Vector3(p));
}

bool RenderView::IsSphereVisible(const Vector3& center, float radius) const
{
    for (const Vector4& p : frustum)
        if (glm::dot(Vector3(p), center) + p.w < -radius) return false;
    return true;
}

}  // namespace engine
