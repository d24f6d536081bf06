#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips everything below its object to its rectangle (on screen, axis-aligned), for drawing and
// for raycasts. A scroll view's viewport carries one.
class RectMask2D final : public Component {
    ENGINE_COMPONENT(RectMask2D)
};

}  // namespace engine
