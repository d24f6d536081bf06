/*
 * Looks up the other collider's object, or null without a collider.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"

namespace engine {

GameObject* Collision::GetGameObject() const
{
    return collider ? collider->GetGameObject() : nullptr;
}

}  // namespace engine
