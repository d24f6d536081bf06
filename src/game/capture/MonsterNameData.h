#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

// What a name label shows for one quality of monster: the word before the name and the label's
// outline colour.
struct MonsterNameData {
    std::string name;
    engine::Color color = engine::Color::White();

    MonsterNameData(std::string name, const engine::Color& color);
    // `htmlColor` is "#rrggbb", "#rrggbbaa" or a colour name ("red"); anything else gives white.
    MonsterNameData(std::string name, std::string_view htmlColor);
};
