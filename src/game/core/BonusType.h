#pragma once

#include <array>
#include <string_view>

// The rewards of the game. The first, third and fourth are the consumables counted in the save
// data; Monster is a random monster; the rest are the capture-cube and monster rewards.
enum class BonusType {
    MonsterBerry = 0,
    Monster = 1,
    ForestSprings = 2,
    LeafFood = 3,
    GeneralCapture = 4,
    AdvancedCapture = 5,
    GeneralMonster = 6,
    RareMonster = 7,
};

// Names as written in the data tables, indexed by value.
constexpr std::array<std::string_view, 8> EnumNames(BonusType)
{
    return {"MonsterBerry", "Monster", "ForestSprings", "LeafFood",
            "GeneralCapture", "AdvancedCapture", "GeneralMonster", "RareMonster"};
}
