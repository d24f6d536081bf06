#include "engine/ui/WorldFollower.h"

#include "engine/core/GameObject.h"

namespace engine {

std::optional<Vector2> WorldFollower::Project() const
{
    if (!projector) return std::nullopt;
    if (target.GetSlot() && !target) return std::nullopt;  // the followed object was destroyed
    const Vector3 base = target ? target->GetTransform().GetPosition() : worldPoint;
    return projector(base + worldOffset);
}

}  // namespace engine
