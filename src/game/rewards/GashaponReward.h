#pragma once

#include "game/core/BonusType.h"

// One row of the gashapon's reward table: what is won, how many (monster rewards give one monster
// whatever the count) and the row's weight; the weights of the table sum to 100.
struct GashaponReward {
    BonusType bonusType = BonusType::MonsterBerry;
    int count = 0;
    int prop = 0;
};
