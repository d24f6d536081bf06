#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;

// The closest hit of a ray. The pointers stay valid until the hit object is destroyed.
struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};   // unit, the surface normal at the point
    float distance = 0;        // metres from the ray's origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body; null for a static collider
};

}  // namespace engine
