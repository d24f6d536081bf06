#pragma once

#include <array>
#include <string_view>

// The quality a monster's name label shows (its word and colour: MonsterName::MonsterTypeNames).
// `wild` is given explicitly for the wild monsters of a level; Monster::GetMonsterType answers one
// of the other three.
enum class MonsterType {
    none = 0,
    wild = 1,       // a wild monster placed in a level
    normal = 2,     // a species that has a next evolution
    rare = 3,       // a final form
    legendary = 4,  // a LegendaryMonster
};

constexpr std::array<std::string_view, 5> EnumNames(MonsterType)
{
    return {"none", "wild", "normal", "rare", "legendary"};
}
