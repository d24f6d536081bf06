#pragma once

#include "game/core/DataManager.h"
#include "game/rewards/BtPackRewards.h"

// The store's pack of monster berries (DataManager.AddMonsterFruit).
class BtFruitRewards final : public BtPackRewards {
    ENGINE_COMPONENT(BtFruitRewards)
protected:
    void Pay(DataManager& data, int count) override { data.AddMonsterFruit(count); }
};
