#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/TextMarkup.h"

namespace engine {

struct Glyph;

// A UTF-8 string drawn in the UI's font inside the object's rectangle. With supportRichText the
// string's `<color=...>` markup colours parts of it (TextMarkup); a marked colour replaces the
// text colour but keeps its alpha and tint, so fades still apply. Layout is redone only when the
// string, a setting, the rectangle or the screen scale changes; glyphs are rasterised at the
// on-screen pixel size and enter the font's atlas once.
class Text : public Graphic {
    ENGINE_COMPONENT(Text)
public:
    Text() = default;
    explicit Text(std::string_view text) { SetText(text); }

    float fontSize = 28;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool supportRichText = true;

    void SetText(std::string_view text);
    const std::string& GetText() const { return _text; }
    // The string as shown: without markup when rich text is on.
    const std::string& GetVisibleText() const;
    const TextMarkup& GetMarkup() const;

    // Of the last layout: lines and glyph places in local units.
    const TextLayout& GetLayout() const { return _layout; }
    // The caret before the character at `byteIndex` of the visible text (its size the line's
    // height), in local units; past the end it follows the last character.
    Rect GetCaretRect(std::size_t byteIndex, float width) const;

    // A text field's caret: drawn at `byteIndex` when set, none when negative.
    void SetCaret(long byteIndex, const Color& caretColor, float width);

    void UpdateGeometry(Font& font, const Rect& rect) override;
    void Populate(UIDrawContext& context, const Rect& rect) override;

private:
    TextSettings Settings() const;

    std::string _text;
    mutable TextMarkup _markup;
    mutable bool _markupDirty = false;
    mutable bool _markupRich = true;  // supportRichText at the last parse

    TextLayout _layout;
    TextSettings _layoutSettings;
    Rect _layoutRect;
    const Font* _layoutFont = nullptr;
    mutable bool _layoutDirty = true;

    // The drawable glyphs of the layout at _pixelSize, ready to emit: rebuilt when the layout, the
    // pixel size or the atlas's page sizes change.
    struct GlyphQuad {
        Rect rect;  // local units
        Vector2 uvMin, uvMax;
        int page;
        int run;  // markup run colouring it, -1 for none
    };
    void BuildQuads(Font& font, int pixelSize);
    std::vector<GlyphQuad> _quads;
    int _pixelSize = 0;
    std::uint32_t _atlasResizes = 0;

    long _caret = -1;
    Color _caretColor = Color::Black();
    float _caretWidth = 3;
};

}  // namespace engine
