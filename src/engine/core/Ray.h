#pragma once

#include "engine/core/Math.h"

namespace engine {

// A half line in world space: cameras make them from screen points, physics casts them.
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};  // unit length

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
