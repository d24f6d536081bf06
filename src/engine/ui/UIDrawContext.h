#pragma once

#include <memory>

#include "engine/render/DrawList2D.h"
#include "engine/ui/Rect.h"

namespace engine {

class Font;
class Texture;

// What a graphic draws into during the layout pass: quads in the graphic's local units (y up),
// turned into window pixels, faded by the inherited group alpha, clipped and appended to the frame's
// draw list. Effects (outlines) draw the same graphic again with an offset and a colour override.
class UIDrawContext {
public:
    UIDrawContext(DrawList2D& list, Font& font) : _list(list), _font(font) {}

    // A quad given by its corners in local units in the order bottom-left, top-left, top-right,
    // bottom-right, with one texture coordinate per corner (v = 0 at the texture's top row).
    // Null texture: flat colour.
    void AddQuad(const std::shared_ptr<Texture>& texture, bool alphaTexture, const Vector2 corners[4], const Vector2 uvs[4],
                 const Color& color);
    // An axis-aligned local rectangle with an axis-aligned texture rectangle.
    void AddRect(const std::shared_ptr<Texture>& texture, bool alphaTexture, const Rect& rect, const Vector2& uvMin,
                 const Vector2& uvMax, const Color& color);

    Font& GetFont() const { return _font; }
    // Drawn in place of a picture that failed to load (a sprite without pixels).
    const std::shared_ptr<Texture>& GetPlaceholder() const { return _placeholder; }
    void SetPlaceholder(std::shared_ptr<Texture> texture) { _placeholder = std::move(texture); }
    // Window pixels per local unit (canvas scale times the object's own scale), for crisp glyphs.
    float GetPixelsPerUnit() const { return _pixelsPerUnit; }
    DrawList2D& GetList() const { return _list; }

    // --- set by the layout pass for each graphic ---
    void Begin(const Matrix3& localToScreen, const ClipRect& clip, float alpha);
    void SetEffect(const Vector2& offset, const Color* colorOverride, bool multiplyAlpha);
    void ClearEffect() { SetEffect({0, 0}, nullptr, true); }

private:
    // Appends a quad already in window pixels (corners in AddQuad's order).
    void Emit(const std::shared_ptr<Texture>& texture, bool alphaTexture, const Vector2 screen[4], const Vector2 uvs[4],
              const Color& color);

    DrawList2D& _list;
    Font& _font;
    std::shared_ptr<Texture> _placeholder;
    Matrix3 _toScreen{1.0f};
    ClipRect _clip;
    Rect _clipRect;
    float _alpha = 1;
    float _pixelsPerUnit = 1;
    Vector2 _offset{0, 0};
    Color _override;
    bool _hasOverride = false;
    bool _overrideTakesAlpha = true;
};

}  // namespace engine
