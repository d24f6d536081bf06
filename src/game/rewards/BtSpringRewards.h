#pragma once

#include "game/core/DataManager.h"
#include "game/rewards/BtPackRewards.h"

// The store's pack of forest springs (DataManager.AddSpring).
class BtSpringRewards final : public BtPackRewards {
    ENGINE_COMPONENT(BtSpringRewards)
protected:
    void Pay(DataManager& data, int count) override { data.AddSpring(count); }
};
