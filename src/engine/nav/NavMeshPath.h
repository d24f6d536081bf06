#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavMeshPathStatus {
    Complete,  // the path ends at the requested point
    Partial,   // the point cannot be reached: the path ends at the reachable point nearest to it
    Invalid,   // no path: an end lies off the surface, or there is no surface
};

// The result of a path query: the turning points from the start to the end, both included.
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::vector<Vector3> corners;

    void Clear()
    {
        status = NavMeshPathStatus::Invalid;
        corners.clear();
    }
    // Sum of the segment lengths, in metres.
    float GetLength() const
    {
        float length = 0;
        for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
        return length;
    }
};

}  // namespace engine
