#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Font;
class UIDrawContext;

// Base of what the UI draws (images, texts, the game's own overlays). A graphic with
// raycastTarget set is what presses land on. Derived classes draw their quads in Populate, in
// local units of their RectTransform's rectangle; the UI system calls it in the layout pass when
// the frame is drawn, in sibling order (later siblings on top). One graphic per object.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // A multiplier on color owned by transitions (a button's tint), so that game code setting
    // color does not fight them.
    const Color& GetTint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }
    Color GetDrawColor() const { return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a}; }

    // Every layout pass, drawn or not (headless): bring derived geometry (a text's lines) up to
    // date for `rect`, so that measurements and hit tests match what would be drawn.
    virtual void UpdateGeometry(Font& font, const Rect& rect)
    {
        (void)font;
        (void)rect;
    }
    virtual void Populate(UIDrawContext& context, const Rect& rect) = 0;

private:
    Color _tint = Color::White();
};

}  // namespace engine
