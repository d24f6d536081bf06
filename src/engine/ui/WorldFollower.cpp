/*
 * Turns a followed object's position, or a fixed world point, into a screen point through a
 * replaceable projector.
 */
#include "engine/ui/WorldFollower.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

WorldFollower::Projector WorldFollower::CameraProjector(const Camera& camera)
{
    // Holds a Ref instead of a plain reference, so the projector can outlive the camera and notice
    // its loss.
    return [camera = Ref<const Camera>(&camera)](const Vector3& world) -> std::optional<Vector2> {
        if (!camera) return std::nullopt;
        const Vector3 screen = camera->WorldToScreenPoint(world);
        if (screen.z <= 0) return std::nullopt;
        return Vector2{screen.x, screen.y};
    };
}

std::optional<Vector2> WorldFollower::Project() const
{
    if (!projector) return std::nullopt;
    // Without this test a lost target would fall through to worldPoint below.
    if (target.GetSlot() && !target) return std::nullopt;  // the followed object was destroyed
    const Vector3 base = target ? target->GetTransform().GetPosition() : worldPoint;
    return projector(base + worldOffset);
}

}  // namespace engine
