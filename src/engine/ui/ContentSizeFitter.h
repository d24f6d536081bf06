#pragma once

#include "engine/core/Component.h"

namespace engine {

// Resizes its object to the preferred size of the layout group on it (a grid of n children), on
// the axes set to PreferredSize, before the object is laid out. A scroll view's content uses one
// so that it grows with its rows.
class ContentSizeFitter final : public Component {
    ENGINE_COMPONENT(ContentSizeFitter)
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
