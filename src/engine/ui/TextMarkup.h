#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Rich-text markup of UI texts: `<color=#rrggbb>`, `<color=#rrggbbaa>`, `<color=red>` (names,
// any case, optionally quoted) closed by `</color>`; tags nest, the innermost colour wins, and an
// unclosed tag colours the rest of the text. `<b>`, `<i>` and `<size=n>` and their closing tags
// are accepted and dropped (the game's fonts have one weight and sizes come from the Text).
// Anything else is text: a stray '<', an unknown tag, a colour that does not parse, a closing tag
// with nothing open.
class TextMarkup {
public:
    struct Run {
        std::size_t begin = 0;  // byte offsets into `visible`
        std::size_t end = 0;
        Color color;
        bool operator==(const Run&) const = default;
    };

    static TextMarkup Parse(std::string_view source);
    // "#rgb"-free forms only: "#rrggbb", "#rrggbbaa" or a name; null when it does not parse.
    static std::optional<Color> ParseColor(std::string_view value);

    std::string visible;     // the text without markup
    std::vector<Run> runs;   // coloured stretches in order; text outside them takes the Text's colour
};

}  // namespace engine
