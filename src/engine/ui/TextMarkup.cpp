/*
 * Splits rich text into the characters to show and the byte ranges that carry a colour. Parse
 * walks the source once, copying ordinary bytes and keeping the open colours on a stack; a push or
 * pop first closes the range covered so far, so ranges come out in order and do not overlap.
 * ParseColor turns a tag's value into a colour, and its failure is what leaves a bad colour tag
 * visible as text.
 */
#include "engine/ui/TextMarkup.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgba;
};

// The names rich text understands on the engines the game was written for.
constexpr std::array<NamedColor, 23> NamedColors{{
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},  {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},   {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff}, {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff}, {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},  {"yellow", 0xffff00ff},
}};

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    // Equal lengths keep b[i] in range below, and the casts matter because std::tolower is
    // undefined for most negative char values.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsDigits(std::string_view s)
{
    // An empty string fails, so a size tag with a missing value stays visible as text.
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::optional<Color> TextMarkup::ParseColor(std::string_view value)
{
    // The size test keeps a lone quote from matching itself as both ends, which would make size()
    // - 2 wrap around.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        unsigned rgba = 0;
        for (char c : hex) {
            const int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            rgba = (rgba << 4) | static_cast<unsigned>(d);
        }
        // Six digits are shifted up to make room for an opaque alpha: #ff8000 reads as 0xff8000
        // and becomes 0xff8000ff.
        if (hex.size() == 6) rgba = (rgba << 8) | 0xff;
        return Color::FromRgba8(rgba);
    }
    for (const NamedColor& named : NamedColors)
        if (EqualsIgnoreCase(named.name, value)) return Color::FromRgba8(named.rgba);
    return std::nullopt;
}

TextMarkup TextMarkup::Parse(std::string_view source)
{
    TextMarkup out;
    out.visible.reserve(source.size());
    std::vector<Color> stack;
    std::size_t runStart = 0;

    // Closes the stretch coloured by the current top of the stack (if any) at the current end.
    const auto flush = [&] {
        const std::size_t end = out.visible.size();
        // Touching runs of one colour are joined: a red "a" followed by a separately tagged red
        // "b" leaves the single run 0 to 2. An empty stretch leaves none.
        if (!stack.empty() && end > runStart) {
            if (!out.runs.empty() && out.runs.back().end == runStart && out.runs.back().color == stack.back())
                out.runs.back().end = end;
            else
                out.runs.push_back({runStart, end, stack.back()});
        }
        runStart = end;
    };

    std::size_t i = 0;
    while (i < source.size()) {
        if (source[i] != '<') {
            out.visible += source[i++];
            continue;
        }
        const std::size_t close = source.find('>', i + 1);
        const std::size_t nextOpen = source.find('<', i + 1);
        // When another '<' comes before the '>', the first one is plain text, so a real tag after
        // it is still read.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            out.visible += source[i++];  // a '<' that starts no tag
            continue;
        }
        const std::string_view tag = source.substr(i + 1, close - i - 1);
        const std::size_t eq = tag.find('=');
        const std::string_view name = tag.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view{} : tag.substr(eq + 1);

        bool consumed = false;
        if (eq != std::string_view::npos && EqualsIgnoreCase(name, "color")) {
            if (auto color = ParseColor(value)) {
                // Must come before the push, so that text since the last change gets the outer
                // colour and not the new one.
                flush();
                stack.push_back(*color);
                consumed = true;
            }
        } else if (eq == std::string_view::npos && EqualsIgnoreCase(tag, "/color")) {
            if (!stack.empty()) {
                flush();
                stack.pop_back();
                consumed = true;
            }
        } else if (EqualsIgnoreCase(tag, "b") || EqualsIgnoreCase(tag, "/b") || EqualsIgnoreCase(tag, "i") ||
                   EqualsIgnoreCase(tag, "/i") || EqualsIgnoreCase(tag, "/size") ||
                   (EqualsIgnoreCase(name, "size") && IsDigits(value))) {
            consumed = true;
        }
        if (consumed) {
            i = close + 1;
        } else {
            out.visible += source[i++];  // not markup: keep the '<' and read on
        }
    }
    // Ends the run of a colour still open at the end of the source.
    flush();
    return out;
}

}  // namespace engine
