#pragma once

#include "engine/core/Component.h"

namespace engine {

// Per-child layout settings. ignoreLayout takes the object out of its parent's layout group: the
// group neither places it nor counts it.
class LayoutElement final : public Component {
    ENGINE_COMPONENT(LayoutElement)
public:
    bool ignoreLayout = false;
};

}  // namespace engine
