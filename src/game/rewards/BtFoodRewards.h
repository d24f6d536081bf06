#pragma once

#include "game/core/DataManager.h"
#include "game/rewards/BtPackRewards.h"

// The store's pack of leaf food (DataManager.AddFood).
class BtFoodRewards final : public BtPackRewards {
    ENGINE_COMPONENT(BtFoodRewards)
protected:
    void Pay(DataManager& data, int count) override { data.AddFood(count); }
};
