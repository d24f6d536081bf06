/*
 * Works out what a claim pays from the type and the tier; "FullLevel" at k = 10 gives 5.1089,
 * truncated to 5.
 */
#include "game/rewards/AchievementData.h"

int AchievementData::RewardCount(int k) const
{
    if (type == "Monster" || type == "Video") return rewardCount;
    if (type == "AllMonster") return rewardCount + 2 * k;
    if (type == "FullLevel") {
        const float tier = static_cast<float>(k);
        return static_cast<int>(tier * 0.1152f + tier * tier * 0.0004f + 3.9169f);
    }
    return rewardCount + k;
}
