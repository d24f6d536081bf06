#pragma once

#include "engine/core/Ref.h"
#include "game/core/BonusData.h"
#include "game/rewards/BtStore.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class DataManager;

// A consumable pack of the store: every rewarded video pays bonusData.RewardCount of its bonus, any
// number of times (no counter, no unlock mark), with the toast "已领取奖励". When it starts it takes
// its bonus type's row (Game.GetBonusData) and shows txtDes = Des followed by AddDes and
// txtRewardCount = "{Name}X{RewardCount}", and imgIcon its large icon. The subclasses say which
// count grows.
class BtPackRewards : public BtStore {
public:
    engine::Ref<engine::Text> txtDes;
    engine::Ref<engine::Text> txtRewardCount;
    engine::Ref<engine::Image> imgIcon;
    BonusType bonusType = BonusType::LeafFood;  // whose texts to show
    BonusData bonusData;

    void Reward() override;

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void OnItemStart() override;
    void OnPurchase() override;
    virtual void Pay(DataManager& data, int count) = 0;
};
