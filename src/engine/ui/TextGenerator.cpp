/*
 * Breaks text into lines and places each glyph in a rectangle whose y points up. Generate decodes
 * the UTF-8 into characters, picks the size, and has Lay do the placing; with best fit, Lay also
 * runs on trial layouts that are thrown away. Lay works in character indices throughout, and
 * Generate converts them to byte offsets once at the end.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <string_view>

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// Scripts written without spaces: a line may break before or after any of their characters.
bool BreaksAnywhere(char32_t c)
{
    // Full-width punctuation falls inside these ranges too, so NoLineStart and NoLineEnd have to
    // rule out the breaks that would strand it.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Chinese line breaking: closing punctuation never starts a line and opening brackets never end
// one; the break moves back a character instead, taking its neighbour to the next line.
bool NoLineStart(char32_t c)
{
    static constexpr std::u32string_view Closing = U"，。、；：！？）」』》〉】〕”’…·,.;:!?)]}%";
    return Closing.find(c) != std::u32string_view::npos;
}
bool NoLineEnd(char32_t c)
{
    static constexpr std::u32string_view Opening = U"（「『《〈【〔“‘([{";
    return Opening.find(c) != std::u32string_view::npos;
}

}  // namespace

TextLayout TextGenerator::Generate(Font& font, std::string_view visible, const TextSettings& settings, const Rect& rect)
{
    std::vector<char32_t> text;
    std::vector<std::uint32_t> bytes;
    text.reserve(visible.size());
    for (std::size_t pos = 0; pos < visible.size();) {
        bytes.push_back(static_cast<std::uint32_t>(pos));
        text.push_back(utf8::Decode(visible, pos));
    }
    // One entry more than there are characters, because a line can start at the very end, as after
    // a final newline. For a two-byte character, a newline and a letter, the table is 0, 2, 3, 4.
    bytes.push_back(static_cast<std::uint32_t>(visible.size()));

    TextLayout layout;
    if (!settings.bestFit) {
        Lay(font, text, settings, settings.fontSize, rect, layout);
    } else {
        // The largest size that fits, by bisection: fitting is monotonic in the size.
        const auto fits = [&](int size) {
            TextLayout trial;
            TextSettings s = settings;
            // Truncation would drop the lines that do not fit and make every size look short
            // enough, so trials keep them all.
            s.verticalOverflow = VerticalWrapMode::Overflow;
            Lay(font, text, s, static_cast<float>(size), rect, trial);
            const float height = (trial.ascender - trial.descender) +
                                 static_cast<float>(trial.lines.size() - 1) * font.GetLineHeight() * static_cast<float>(size) * s.lineSpacing;
            float widest = 0;
            for (const auto& line : trial.lines) widest = std::max(widest, line.width);
            return height <= rect.height + 0.01f && widest <= rect.width + 0.01f;
        };
        // The minimum is never tested: if nothing fits, it is used anyway.
        int lo = std::max(1, settings.minSize), hi = std::max(lo, settings.maxSize);
        while (lo < hi) {
            // Rounds up so that the range shrinks each time. With lo 10 and hi 11, rounding down
            // would try 10 again and never end.
            const int mid = (lo + hi + 1) / 2;
            if (fits(mid)) lo = mid;
            else hi = mid - 1;
        }
        Lay(font, text, settings, static_cast<float>(lo), rect, layout);
    }
    for (auto& g : layout.glyphs) g.byteIndex = bytes[g.byteIndex];
    for (auto& l : layout.lines) l.byteStart = bytes[l.byteStart];
    return layout;
}

// Glyph byteIndex and line byteStart hold character indices here; Generate turns them into byte
// offsets.
void TextGenerator::Lay(Font& font, const std::vector<char32_t>& text, const TextSettings& s, float size, const Rect& rect, TextLayout& out)
{
    out = {};
    out.fontSize = size;
    out.ascender = font.GetAscender() * size;
    out.descender = font.GetDescender() * size;
    const float pitch = font.GetLineHeight() * size * s.lineSpacing;
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    // The small tolerance keeps rounding errors from wrapping a line that fits exactly.
    const float limit = rect.width + 0.01f;

    std::vector<float> advance(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) advance[i] = text[i] == '\n' ? 0 : font.GetAdvance(text[i]) * size;

    // Greedy breaking into [start, end) ranges of characters.
    struct Range {
        std::size_t start, end;
    };
    std::vector<Range> ranges;
    std::size_t start = 0;
    // The test is <= so that empty text, or text ending in a newline, still yields a last empty
    // line. There is therefore at least one range, which count - 1 below relies on.
    while (start <= text.size()) {
        float width = 0;
        std::size_t i = start;
        std::size_t lastBreak = start;  // a break before this index is allowed; start means none
        std::size_t end = text.size(), next = text.size() + 1;
        for (; i < text.size(); ++i) {
            if (text[i] == '\n') {
                end = i;
                next = i + 1;
                break;
            }
            // With room for two characters, "中文。" cannot break before the closing mark, so
            // lastBreak stays before 文 and the lines become "中" and "文。".
            if (i > start && (text[i - 1] == ' ' || BreaksAnywhere(text[i - 1]) || BreaksAnywhere(text[i])) &&
                !NoLineStart(text[i]) && !NoLineEnd(text[i - 1]))
                lastBreak = i;
            // Spaces may hang past the edge without causing a wrap. Requiring i > start leaves at
            // least one character on each line, so a rectangle narrower than a glyph cannot stall
            // the loop; a word with no allowed break is split at i.
            if (wrap && text[i] != ' ' && width + advance[i] > limit && i > start) {
                end = next = lastBreak > start ? lastBreak : i;
                break;
            }
            width += advance[i];
        }
        ranges.push_back({start, end});
        if (next > text.size()) break;
        start = next;
        // Spaces after a typed newline are kept as indentation.
        if (text[next - 1] != '\n')
            while (start < text.size() && text[start] == ' ') ++start;  // a wrap swallows the spaces
    }

    // Vertical placement of the block.
    const std::size_t count = ranges.size();
    const float blockHeight = (out.ascender - out.descender) + static_cast<float>(count - 1) * pitch;
    // The value is row * 3 + column: 5 gives row 1 and column 2, middle right.
    const int row = static_cast<int>(s.alignment) / 3, column = static_cast<int>(s.alignment) % 3;
    const float top = rect.y + rect.height;
    // For a rectangle from 0 to 100, ascender 20, descender -5, pitch 30 and two lines, the block
    // is 55 high. The first baseline is 80 at the top, 57.5 in the middle and 35 at the bottom,
    // where the second line's descender then rests on 0.
    float firstBaseline = top - out.ascender;
    if (row == 1) firstBaseline -= (rect.height - blockHeight) * 0.5f;
    if (row == 2) firstBaseline = rect.y + blockHeight - out.ascender;

    for (std::size_t l = 0; l < count; ++l) {
        TextLayout::Line line;
        line.baseline = firstBaseline - static_cast<float>(l) * pitch;
        // The first line is kept even when it does not fit, so the layout always has a line.
        if (l > 0 && s.verticalOverflow == VerticalWrapMode::Truncate && line.baseline + out.descender < rect.y - 0.01f) {
            out.truncated = true;
            break;
        }
        line.firstGlyph = static_cast<std::uint32_t>(out.glyphs.size());
        line.byteStart = static_cast<std::uint32_t>(ranges[l].start);
        float x = 0;
        for (std::size_t i = ranges[l].start; i < ranges[l].end; ++i) {
            out.glyphs.push_back({text[i], static_cast<std::uint32_t>(i), {x, line.baseline}, advance[i]});
            x += advance[i];
            // Trailing spaces keep their glyphs but do not count in the width, so they do not push
            // centred or right-aligned text to the left.
            if (text[i] != ' ') line.width = x;
        }
        line.glyphCount = static_cast<std::uint32_t>(out.glyphs.size()) - line.firstGlyph;
        line.x = rect.x + (rect.width - line.width) * 0.5f * static_cast<float>(column);
        // Pens start relative to the line, because the aligned x is known only once the full width
        // has been measured.
        for (std::uint32_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) out.glyphs[g].pen.x += line.x;
        out.lines.push_back(line);
    }
}

}  // namespace engine
