/*
 * Reads and writes UTF-8 one code point at a time and measures or cuts text on top of that. Decode
 * is the single reader: counting, validation, truncation and the boundary searches all step
 * through it, so they agree on where a character ends, malformed bytes included. Nothing is kept
 * between calls; the caller's position carries the progress.
 */
#include "engine/ui/Utf8.h"

namespace engine::utf8 {

// The first byte is read before any length check, so pos must be below text.size(); the callers
// here make sure of that.
char32_t Decode(std::string_view text, std::size_t& pos)
{
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative numbers.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int length;
    char32_t cp;
    if (lead < 0x80) {
        ++pos;
        // C0 and C1 could only begin overlong forms, and F5 and above only values past U+10FFFF,
        // so neither range is accepted as a lead.
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++pos;
        return Replacement;
    }
    if (pos + length > text.size()) {
        ++pos;
        return Replacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char c = byte(pos + i);
        if ((c & 0xC0) != 0x80) {
            ++pos;
            return Replacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    // Indexed by sequence length: E0 80 80 yields 0, below the 0x800 a three-byte form must reach,
    // so it is refused as overlong.
    static constexpr char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return Replacement;
    }
    pos += length;
    return cp;
}

void Append(std::string& out, char32_t cp)
{
    // Substituting first keeps the output well formed; U+FFFD then takes the three-byte branch.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = Replacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::size_t CodePointCount(std::string_view text)
{
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); ++n) Decode(text, pos);
    return n;
}

bool IsValid(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        // A malformed sequence decodes as U+FFFD and consumes one byte; the character itself takes three.
        if (Decode(text, pos) == Replacement && pos - start != 3) return false;
    }
    return true;
}

std::size_t Utf16Length(std::string_view text)
{
    std::size_t units = 0;
    for (std::size_t pos = 0; pos < text.size();) units += Decode(text, pos) >= 0x10000 ? 2 : 1;
    return units;
}

std::string_view TruncateUtf16(std::string_view text, std::size_t maxUnits)
{
    std::size_t units = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        const std::size_t width = Decode(text, next) >= 0x10000 ? 2 : 1;
        // Stops at the first character that does not fit, so the result stays a prefix: "a" plus
        // U+1F600 with maxUnits 2 gives "a".
        if (units + width > maxUnits) break;
        units += width;
        pos = next;
    }
    return text.substr(0, pos);
}

std::size_t PreviousBoundary(std::string_view text, std::size_t pos)
{
    if (pos > text.size()) pos = text.size();
    if (pos == 0) return 0;
    // Walk back over continuation bytes, then check that the sequence found really ends at pos.
    std::size_t start = pos - 1;
    while (start > 0 && pos - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    std::size_t next = start;
    Decode(text, next);
    // After "a" and a stray 0x80, pos 2 walks back to 0, but Decode ends at 1, so the stray byte
    // counts as its own step and 1 is returned.
    return next == pos ? start : pos - 1;
}

std::size_t NextBoundary(std::string_view text, std::size_t pos)
{
    if (pos >= text.size()) return text.size();
    Decode(text, pos);
    return pos;
}

}  // namespace engine::utf8
