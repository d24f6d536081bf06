#pragma once

#include "game/core/BonusType.h"

// One reward of a gift-bag distribution: a bonus and its count, paid through the reward bridge.
struct DistributionRewardData {
    BonusType bonusTypes = BonusType::LeafFood;
    int rewardCount = 0;
};
