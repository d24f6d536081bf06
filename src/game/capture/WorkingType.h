#pragma once

#include <array>
#include <string_view>

// Where a monster works in the home land; None when it is not working.
enum class WorkingType { None = 0, Food = 1, Fruit = 2, Spring = 3 };

constexpr std::array<std::string_view, 4> EnumNames(WorkingType)
{
    return {"None", "Food", "Fruit", "Spring"};
}
