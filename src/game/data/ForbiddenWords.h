#pragma once

#include <set>
#include <string>
#include <string_view>

namespace engine {
class Resources;
}

namespace ulm {

// The name filter used when the player renames a monster. The list is loaded once at start-up from
// the text asset "ForbiddenWords": one or more words per line separated by the ideographic comma,
// lines starting with "--" are comments; white space inside a word is dropped. Kept for the whole
// run.
class ForbiddenWords {
public:
    static void Load(engine::Resources& resources);
    // Loads from the list's text; does nothing when words are already loaded.
    static void LoadFromText(std::string_view text);
    // True when any listed word occurs in `word` once every Unicode white space is removed, ignoring
    // letter case.
    static bool isForbidden(std::string_view word);
    static std::string CheckedName(const std::string& name, const std::string& nameWhileForbiden);

    static const std::set<std::string>& GetWords() { return words; }
    static void Clear() { words.clear(); }

private:
    static std::string Normalise(std::string_view text);  // white space removed, ASCII lower-cased
    static std::set<std::string> words;
};

}  // namespace ulm
