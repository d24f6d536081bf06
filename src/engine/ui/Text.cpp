/*
 * Turns a string into coloured glyph quads in three cached stages: markup parse, layout, and quads
 * for one pixel size. SetText only marks stages stale; the work happens when GetMarkup,
 * UpdateGeometry or Populate next needs the result. Each stage invalidates the one after it, so
 * the order matters: the markup is read before the layout is checked, and the layout is settled
 * before the pixel size is derived from it.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {

void Text::SetText(std::string_view text)
{
    if (text == _text) return;
    _text = text;
    _markupDirty = true;
    _layoutDirty = true;
}

const TextMarkup& Text::GetMarkup() const
{
    // supportRichText is a public field that can change without notice, so its value at the last
    // parse is compared as well as the dirty flag.
    if (_markupDirty || _markupRich != supportRichText) {
        if (supportRichText) {
            _markup = TextMarkup::Parse(_text);
        } else {
            _markup = {};
            _markup.visible = _text;
        }
        _markupRich = supportRichText;
        _markupDirty = false;
        _layoutDirty = true;
    }
    return _markup;
}

const std::string& Text::GetVisibleText() const
{
    return GetMarkup().visible;
}

TextSettings Text::Settings() const
{
    // Filled by position, so the order here must follow the TextSettings fields.
    return {fontSize, alignment, horizontalOverflow, verticalOverflow, lineSpacing, resizeTextForBestFit, resizeTextMinSize,
            resizeTextMaxSize};
}

void Text::UpdateGeometry(Font& font, const Rect& rect)
{
    const TextSettings settings = Settings();
    const std::string& visible = GetVisibleText();  // first: a new parse dirties the layout
    // The layout settings are plain public fields with no setters to mark them dirty; comparing a
    // snapshot is what notices a change.
    if (!_layoutDirty && settings == _layoutSettings && rect == _layoutRect && &font == _layoutFont) return;
    _layout = TextGenerator::Generate(font, visible, settings, rect);
    _layoutSettings = settings;
    _layoutRect = rect;
    _layoutFont = &font;
    _layoutDirty = false;
    // Populate never asks for a size below 1, so 0 cannot match and forces a rebuild.
    _pixelSize = 0;  // the quads must be rebuilt
}

void Text::SetCaret(long byteIndex, const Color& caretColor, float width)
{
    _caret = byteIndex;
    _caretColor = caretColor;
    _caretWidth = width;
}

// With glyphs at bytes 0 and 1, each 10 wide, the caret for byte 1 sits 10 from the line's start
// and for byte 2 at 20. A line without glyphs gives its own x, and a layout without lines an empty
// rectangle.
Rect Text::GetCaretRect(std::size_t byteIndex, float width) const
{
    if (_layout.lines.empty()) return {};
    // The last line starting at or before the caret, then the first of its glyphs at or after it.
    const TextLayout::Line* line = &_layout.lines.front();
    for (const TextLayout::Line& l : _layout.lines)
        if (l.byteStart <= byteIndex) line = &l;
    float x = line->x;
    for (std::uint32_t g = line->firstGlyph; g < line->firstGlyph + line->glyphCount; ++g) {
        const TextLayout::Glyph& glyph = _layout.glyphs[g];
        if (glyph.byteIndex >= byteIndex) {
            x = glyph.pen.x;
            break;
        }
        x = glyph.pen.x + glyph.advance;
    }
    return {x - width * 0.5f, line->baseline + _layout.descender, width, _layout.ascender - _layout.descender};
}

void Text::BuildQuads(Font& font, int pixelSize)
{
    _quads.clear();
    // Converts raster pixels back to local units: a size of 28 rasterised at 56 pixels gives 0.5,
    // so a glyph 20 pixels wide is drawn 10 units wide.
    const float unitsPerPixel = _layout.fontSize / static_cast<float>(pixelSize);
    GlyphAtlas& atlas = font.GetAtlas();
    for (const TextLayout::Glyph& placed : _layout.glyphs) {
        const Glyph& glyph = *font.GetGlyph(placed.codePoint, pixelSize);
        const GlyphAtlas::Region& reg = glyph.region;
        if (reg.page < 0) continue;
        const auto& page = atlas.GetPage(static_cast<std::size_t>(reg.page));
        // Texture coordinates are fractions of the page size, so quads built before a page grows
        // point at the wrong place afterwards.
        const float invW = 1.0f / static_cast<float>(page->GetWidth()), invH = 1.0f / static_cast<float>(page->GetHeight());
        const float w = static_cast<float>(reg.width) * unitsPerPixel, h = static_cast<float>(reg.height) * unitsPerPixel;
        GlyphQuad q;
        q.rect = {placed.pen.x + static_cast<float>(glyph.bearingX) * unitsPerPixel, placed.pen.y + static_cast<float>(glyph.bearingY) * unitsPerPixel - h,
                  w, h};
        q.uvMin = {static_cast<float>(reg.x) * invW, static_cast<float>(reg.y) * invH};
        q.uvMax = {static_cast<float>(reg.x + reg.width) * invW, static_cast<float>(reg.y + reg.height) * invH};
        q.page = reg.page;
        q.run = -1;
        // There is no early exit, so where runs overlap the last one colours the glyph.
        for (std::size_t r = 0; r < _markup.runs.size(); ++r)
            if (placed.byteIndex >= _markup.runs[r].begin && placed.byteIndex < _markup.runs[r].end) q.run = static_cast<int>(r);
        _quads.push_back(q);
    }
    _pixelSize = pixelSize;
}

void Text::Populate(UIDrawContext& context, const Rect& rect)
{
    Font& font = context.GetFont();
    UpdateGeometry(font, rect);
    // Uses the layout's size, not the fontSize field, because best fit may have chosen another. A
    // size of 28 at 1.5 pixels per unit gives 42.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(_layout.fontSize * context.GetPixelsPerUnit())));
    GlyphAtlas& atlas = font.GetAtlas();
    // Glyphs rasterised now may grow a page, so the quads are built until the atlas holds still.
    while (pixelSize != _pixelSize || _atlasResizes != atlas.GetResizeCount()) {
        // The count is stored before building, so a resize during BuildQuads leaves it different
        // and the loop runs again. Growth caused by another text is caught the same way on the
        // next call.
        _atlasResizes = atlas.GetResizeCount();
        BuildQuads(font, pixelSize);
    }
    const Color base = GetDrawColor();
    const Color& tint = GetTint();
    for (const GlyphQuad& q : _quads) {
        Color c = base;
        if (q.run >= 0) {
            const Color& r = _markup.runs[static_cast<std::size_t>(q.run)].color;
            c = {r.r * tint.r, r.g * tint.g, r.b * tint.b, r.a * base.a};
        }
        context.AddRect(atlas.GetPage(static_cast<std::size_t>(q.page)), true, q.rect, q.uvMin, q.uvMax, c);
    }
    // Added after the glyphs, so the caret is drawn over them.
    if (_caret >= 0) context.AddRect(nullptr, false, GetCaretRect(static_cast<std::size_t>(_caret), _caretWidth), {0, 0}, {1, 1}, _caretColor);
}

}  // namespace engine
