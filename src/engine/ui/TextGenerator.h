#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

class Font;

enum class TextAnchor : std::uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalWrapMode : std::uint8_t { Wrap, Overflow };
enum class VerticalWrapMode : std::uint8_t { Truncate, Overflow };

struct TextSettings {
    float fontSize = 28;  // canvas units, the em size
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    // Best fit: the largest whole size from min to max at which the text fits the rectangle.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    bool operator==(const TextSettings&) const = default;
};

// Characters placed on lines: positions in the local units of the rectangle given (y up), each
// glyph's pen point on its line's baseline.
struct TextLayout {
    struct Glyph {
        char32_t codePoint;
        std::uint32_t byteIndex;  // into the visible text
        Vector2 pen;
        float advance;
    };
    struct Line {
        std::uint32_t firstGlyph = 0;
        std::uint32_t glyphCount = 0;
        std::uint32_t byteStart = 0;  // where the line starts in the visible text
        float x = 0;         // where the line starts, after alignment
        float baseline = 0;
        float width = 0;     // without trailing spaces
    };
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;  // at least one, possibly empty
    float fontSize = 0;       // the size used (best fit may shrink it)
    float ascender = 0;       // at that size, canvas units
    float descender = 0;
    bool truncated = false;   // lines were dropped to fit the height
};

// Breaks and aligns text. Lines wrap at spaces and between Chinese characters (an over-long word
// breaks anywhere); '\n' forces a break; spaces at a wrap are dropped. With truncation, lines
// below the rectangle are dropped, but the first line always stays so that a too-small box
// still shows something.
class TextGenerator {
public:
    static TextLayout Generate(Font& font, std::string_view visibleText, const TextSettings& settings, const Rect& rect);

private:
    static void Lay(Font& font, const std::vector<char32_t>& text, const TextSettings& s, float size, const Rect& rect, TextLayout& out);
};

}  // namespace engine
