#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/core/BonusType.h"

namespace engine {
class Random;
}

// The configured description of one reward kind: its name, pictures and possible amounts.
struct BonusData {
    ::BonusType BonusType = ::BonusType::MonsterBerry;
    std::string Name;
    std::shared_ptr<engine::Sprite> Icon;
    std::shared_ptr<engine::Sprite> LargeIcon;
    std::shared_ptr<engine::Sprite> RoundIcon;
    std::vector<int> addCount;  // the possible amounts of one grant
    int RewardCount = 0;        // the fixed amount of a store grant
    std::string Des;

    // One amount: the only one, one drawn uniformly among several, or 0 when there is none.
    int AddCount(engine::Random& random) const;
    // "+5" for one amount, "+2~6" (first and last) for several, "" for none.
    std::string AddDes() const;
};
