/*
 * Tests names against a static set of words by substring search. List entries and names pass
 * through the same Normalise, so spacing and ASCII case cannot make them differ. The set is filled
 * once and shared by all callers without a lock; while it is empty, no name is forbidden.
 */
#include "game/data/ForbiddenWords.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Utf8.h"

namespace ulm {

std::set<std::string> ForbiddenWords::words;

static constexpr std::string_view IdeographicComma = "\xE3\x80\x81";  // U+3001

// The characters Unicode classes as white space (the White_Space property): a name spaced out with
// any of them still spells the word.
static bool IsWhiteSpace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string ForbiddenWords::Normalise(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        // Decode moves i past one character, which is why the loop has no increment; the bytes
        // from start to i are that character.
        if (IsWhiteSpace(engine::utf8::Decode(text, i))) continue;
        // Bytes are copied as they are (a malformed byte decodes alone and is kept).
        for (std::size_t k = start; k < i; ++k) {
            const char c = text[k];
            // Bytes of multi-byte UTF-8 characters lie outside A to Z, so lower-casing cannot
            // damage them.
            out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    return out;
}

void ForbiddenWords::Load(engine::Resources& resources)
{
    // A filled set doubles as the "already loaded" mark; after Clear the list can be loaded again.
    if (!words.empty()) return;
    std::optional<std::string> text = resources.LoadText("ForbiddenWords");
    if (!text) {
        engine::log::Error("the forbidden-word list ForbiddenWords is missing; names are not filtered");
        return;
    }
    LoadFromText(*text);
}

void ForbiddenWords::LoadFromText(std::string_view text)
{
    if (!words.empty()) return;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Tested on the raw line, so a "--" after leading spaces does not make a comment.
        if (line.empty() || line.starts_with("--")) continue;
        std::size_t pieceStart = 0;
        while (pieceStart <= line.size()) {
            // A line holding "ab", the comma and "C d" adds "ab" and "cd". Without a further comma
            // the piece runs to the line's end, and the next start lies beyond it, ending the
            // loop.
            std::size_t comma = line.find(IdeographicComma, pieceStart);
            if (comma == std::string_view::npos) comma = line.size();
            std::string piece = Normalise(line.substr(pieceStart, comma - pieceStart));
            // An empty word must stay out of the set: it would be found in every name and forbid
            // them all.
            if (!piece.empty()) words.insert(std::move(piece));
            pieceStart = comma + IdeographicComma.size();
        }
    }
}

bool ForbiddenWords::isForbidden(std::string_view word)
{
    if (word.empty()) return false;
    const std::string normalised = Normalise(word);
    // A word matches anywhere, even across spaces: "bad" forbids "Ba Dger", which normalises to
    // "badger".
    for (const std::string& w : words)
        if (normalised.find(w) != std::string::npos) return true;
    return false;
}

std::string ForbiddenWords::CheckedName(const std::string& name, const std::string& nameWhileForbiden)
{
    // Normalising serves only the test; an accepted name comes back with its own spaces and case.
    return isForbidden(name) ? nameWhileForbiden : name;
}

}  // namespace ulm
