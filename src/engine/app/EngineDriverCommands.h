#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/prefs/PrefStore.h"

namespace engine {

class DriverCommandSet;
class GameObject;

// The driver commands that need nothing but the engine (`dump` writes the fields other layers add,
// then "prefs"):
//   frames N · wait SECONDS · click PATH · tap X Y · drag X1 Y1 X2 Y2 SECONDS · hold X Y SECONDS ·
//   type PATH TEXT · back · clock set YYYY-MM-DD HH:MM:SS · clock advance SECONDS ·
//   pref set KEY int|float|string VALUE · pref limit BYTES · expect visible PATH · expect hidden PATH ·
//   expect text PATH TEXT · expect pref KEY VALUE · screenshot FILE · dump FILE · quit
// README.md describes each. Presses take one frame down and one up, and the next line runs one frame
// after the release, once the press has had its effect.
class EngineDriverCommands {
public:
    // A dump writes values recursively: deeper than this, a saved value is shown as its text.
    static constexpr int MaxDumpDepth = 64;

    static void Register(DriverCommandSet& commands);

    // A saved JSON text as a dump field shows it: the parsed value, or the text itself when it is
    // no JSON, or nests deeper than MaxDumpDepth. Texts that are not UTF-8 are fine: the dump
    // replaces what is not.
    static nlohmann::ordered_json SavedJson(std::string_view text);

    // A pref value as the language writes it: ints and floats in decimal (floats in their shortest
    // exact form), strings as they are.
    static std::string FormatPref(const PrefValue& value);
    // Whether `expected` (as a script writes it, "none" for absent) names the stored value (null:
    // absent): the same int, the float nearest to the decimal, the same string.
    static bool PrefMatches(const PrefValue* value, std::string_view expected);
    // Shown: active in the hierarchy and, for a UI element, not faded out by its canvas groups.
    static bool IsVisible(const GameObject& object);
};

}  // namespace engine
