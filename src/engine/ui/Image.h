#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A picture or a flat colour filling the object's rectangle, tinted by color. Filled images show a
// fraction of themselves (health bars, cooldowns): horizontal from the left (origin 0) or right
// (1), vertical from the bottom (0) or top (1), or radial over 360 degrees starting at the bottom
// (0), right (1), top (2) or left (3), clockwise or not. A sprite whose texture could not be
// loaded (no texture, or no pixels) draws the UI's checkered placeholder, so the fault shows.
class Image : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::shared_ptr<Sprite> sprite;  // null: flat colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;  // fit the sprite's proportions inside the rectangle, centred

    void Populate(UIDrawContext& context, const Rect& rect) override;

private:
    void PopulateRadial(UIDrawContext& context, const Rect& rect, const std::shared_ptr<Texture>& texture, const Vector2& uvMin,
                        const Vector2& uvMax, const Color& color) const;
};

}  // namespace engine
