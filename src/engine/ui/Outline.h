#pragma once

#include "engine/core/Component.h"

namespace engine {

// Draws the graphic on its object (a text, usually) four more times underneath, offset by
// +-effectDistance (canvas units) in the effect colour: a legible edge over busy scenes.
class Outline final : public Component {
    ENGINE_COMPONENT(Outline)
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    bool useGraphicAlpha = true;  // the effect's alpha is multiplied by the graphic's
};

}  // namespace engine
