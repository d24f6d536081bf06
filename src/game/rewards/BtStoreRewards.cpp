/*
 * Records a permanent unlock under the reward type's name, which also keys its video counter;
 * out-of-range types read as "None".
 */
#include "game/rewards/BtStoreRewards.h"

#include "game/core/DataManager.h"

std::string_view BtStoreRewards::Name(RewardType type)
{
    const auto names = EnumNames(RewardType{});
    const auto index = static_cast<std::size_t>(type);
    return index < names.size() ? names[index] : names[0];
}

void BtStoreRewards::Reward()
{
    if (DataManager* data = dataManager()) data->UnlockInApp(SaveKey());
}
