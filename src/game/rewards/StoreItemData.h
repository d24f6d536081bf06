#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/BonusType.h"
#include "game/rewards/BtStoreRewards.h"

namespace engine {
class JsonReader;
class Resources;
struct Sprite;
}  // namespace engine

// One item of the store's grid as the content describes it ("Data/Store" items, in grid order).
struct StoreItemData {
    enum class Kind { BtStoreRewards, BtStoreMonster, BtFoodRewards, BtFruitRewards, BtSpringRewards };

    Kind kind = Kind::BtStoreRewards;
    int videoTimes = 1;  // counted items
    // BtStoreRewards
    BtStoreRewards::RewardType rewardType = BtStoreRewards::RewardType::None;
    std::string title;
    std::string des;
    std::shared_ptr<engine::Sprite> icon;
    // BtStoreMonster
    int dislayIndex = 0;
    int unlockedMonster = 0;  // the species id
    // the packs
    BonusType bonusType = BonusType::LeafFood;

    // The items of "Data/Store"; faults are recorded in `content` with the file and the field.
    static std::vector<StoreItemData> Read(engine::JsonReader& content, engine::Resources& resources);
};
