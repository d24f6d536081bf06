#pragma once

#include "engine/core/Math.h"

namespace engine {

// A point found on a walkable surface, and how far it lies from the point that was asked about
// (metres).
struct NavMeshHit {
    Vector3 position{0, 0, 0};
    float distance = 0;
};

}  // namespace engine
