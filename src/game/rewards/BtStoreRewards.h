#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/rewards/BtStore.h"

// A permanent unlock of the store: once its videos are watched, DataManager.UnlockInApp(name of
// rewardType) for good (the counter is never reset, so the item stays unlocked). What the flags
// change: "UnlimitedSafari" and "UnlimitedCityPark" make their safari map free to enter and always
// shown, "NoAdsPremium" both; "NoAds" is only recorded. The safari buttons read them
// (DataManager.IsUnlockInApp). Its key is the name of rewardType.
class BtStoreRewards : public BtStore {
    ENGINE_COMPONENT(BtStoreRewards)
public:
    enum class RewardType : int { None = 0, UnlimitedSafari = 1, UnlimitedCityPark = 2, NoAds = 3, NoAdsPremium = 4 };

    RewardType rewardType = RewardType::None;

    std::string SaveKey() const override { return std::string(Name(rewardType)); }
    void Reward() override;

    static std::string_view Name(RewardType type);
};

constexpr std::array<std::string_view, 5> EnumNames(BtStoreRewards::RewardType)
{
    return {"None", "UnlimitedSafari", "UnlimitedCityPark", "NoAds", "NoAdsPremium"};
}
