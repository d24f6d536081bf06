#pragma once

#include <array>
#include <string_view>

// The kinds of potion; Count is the number of kinds.
enum class Potions {
    Stun = 0,
    Heal = 1,
    Fire = 2,
    Ice = 3,
    Count = 4,
};

constexpr std::array<std::string_view, 5> EnumNames(Potions)
{
    return {"Stun", "Heal", "Fire", "Ice", "Count"};
}
