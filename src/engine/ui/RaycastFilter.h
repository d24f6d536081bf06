#pragma once

#include "engine/core/Math.h"

namespace engine {

// Implemented by a UI component that narrows where its object (and everything under it) can be hit:
// a raycast target counts as hit only if every enabled filter on it and on its ancestors accepts
// the point. A full-screen overlay with a hole accepts everything but the hole, so presses there
// reach the control below.
class RaycastFilter {
public:
    virtual bool IsRaycastLocationValid(const Vector2& screenPoint) const = 0;

protected:
    ~RaycastFilter() = default;
};

}  // namespace engine
