#pragma once

#include <array>
#include <string_view>

// The screens of the game; Game's state decides which menu is shown and which map is loaded.
enum class GameStates {
    None = 0,
    Home = 1,
    Shop = 2,
    Playing = 3,
    Lose = 4,
    SafariLose = 5,
    Win = 6,
    Safari = 7,
    HomeLand = 8,
};

constexpr std::array<std::string_view, 9> EnumNames(GameStates)
{
    return {"None", "Home", "Shop", "Playing", "Lose", "SafariLose", "Win", "Safari", "HomeLand"};
}

constexpr std::string_view ToString(GameStates state)
{
    return EnumNames(state)[static_cast<std::size_t>(state)];
}
