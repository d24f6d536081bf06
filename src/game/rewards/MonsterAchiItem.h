#pragma once

#include "engine/core/Ref.h"
#include "game/core/DataManager.h"
#include "game/rewards/AchiItem.h"

class Monster;

// The "Monster" row: a first-time reward per species. Each species obtained for the first time is
// added to the saved map of distinct monsters (DataManager DIFMONSTERS, unclaimed) and counts once;
// the row offers the first unclaimed species of that map (its picture and "首次获取" with its name),
// and a claim marks it claimed. It is Over once every species of the catalogue has been obtained.
// The progress group is hidden: this row has no tiers to show.
class MonsterAchiItem final : public AchiItem {
    ENGINE_COMPONENT(MonsterAchiItem)
public:
    engine::Ref<engine::GameObject> _objProgress;
    DataManager::MonsterFlags AllMonsters;   // species name -> its first-time reward was claimed
    engine::Ref<const Monster> curMonster;  // the species whose reward is claimable, or none

    void Init(const AchievementData& data) override;
    void SetState() override;
    // A species obtained: counted only the first time.
    void Finish(const std::string& monsterName);
    void IssueBonus() override;

    void RemapRefs(const engine::RefRemap& remap) override;
};
