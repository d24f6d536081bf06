#pragma once

#include <memory>
#include <string>

#include "game/core/BonusType.h"

namespace engine {
struct Sprite;
}

// One achievement of the content: its key, the counter step of a tier, the tier limit and what a
// claim pays. Tier k (k = claims so far + 1) needs a counter of condition x k; the row is over once
// k reaches max, so it can be claimed max - 1 times.
struct AchievementData {
    std::string type;  // "Monster", "AllMonster", "AdvancedCapture", "Video" or "FullLevel"
    int condition = 1;
    int max = 1;
    BonusType rewardType = BonusType::MonsterBerry;
    int rewardCount = 0;
    std::shared_ptr<engine::Sprite> icon;
    std::string des;  // a format: "{0}" is the current target
    std::shared_ptr<engine::Sprite> rewardSp;

    // The amount a claim of tier k pays, by type: "Monster" and "Video" rewardCount, "AllMonster"
    // rewardCount + 2k, "FullLevel" k x 0.1152 + k^2 x 0.0004 + 3.9169 in single precision truncated
    // (rewardCount unused), any other rewardCount + k.
    int RewardCount(int k) const;
};
