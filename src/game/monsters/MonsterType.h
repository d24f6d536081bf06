#pragma once

#include <array>
#include <string_view>

#include "engine/core/Math.h"

// The quality a monster's name label shows. `wild` is given explicitly for the wild monsters of a
// level; Monster::GetMonsterType answers one of the other three.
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

// What a name label shows for a type: the quality word before the name and the label's outline
// colour. `none` has no word (the label shows the name alone, in white).
struct MonsterTypeStyle {
    std::string_view label;
    engine::Color outline;
};

constexpr MonsterTypeStyle GetMonsterTypeStyle(MonsterType type)
{
    switch (type) {
    case MonsterType::wild: return {"野生", {1.0f, 42 / 255.0f, 122 / 255.0f, 1}};           // #ff2a7a
    case MonsterType::normal: return {"普通", {42 / 255.0f, 117 / 255.0f, 1.0f, 1}};         // #2a75ff
    case MonsterType::rare: return {"稀有", {187 / 255.0f, 81 / 255.0f, 1.0f, 1}};           // #bb51ff
    case MonsterType::legendary: return {"超神", {1.0f, 0.0f, 0.0f, 1}};                     // #ff0000
    case MonsterType::none: break;
    }
    return {"", {1, 1, 1, 1}};
}
