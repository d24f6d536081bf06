#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 text helpers. Strings of the game are UTF-8; lengths the game counts (name limits) are
// UTF-16 code units, as the phone platform counts them: a character outside the Basic
// Multilingual Plane (U+10000 and up) counts two.
namespace engine::utf8 {

inline constexpr char32_t Replacement = 0xFFFD;

// Decodes the code point at `pos` and moves `pos` past it. A malformed or truncated sequence, an
// overlong form, a surrogate or a value above U+10FFFF decodes as U+FFFD and consumes one byte, so
// decoding always advances.
char32_t Decode(std::string_view text, std::size_t& pos);
void Append(std::string& out, char32_t codePoint);

// Well-formed UTF-8 throughout (a U+FFFD written as such is well formed).
bool IsValid(std::string_view text);
std::size_t CodePointCount(std::string_view text);
std::size_t Utf16Length(std::string_view text);
// The longest prefix of whole code points that is at most `maxUnits` UTF-16 code units long
// (a character needing two units is dropped rather than split).
std::string_view TruncateUtf16(std::string_view text, std::size_t maxUnits);

// Byte offsets of code point boundaries next to `pos` (clamped to the text).
std::size_t PreviousBoundary(std::string_view text, std::size_t pos);
std::size_t NextBoundary(std::string_view text, std::size_t pos);

}  // namespace engine::utf8
