#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/rewards/AchievementDatas.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class BaseAchiItem;

// The achievement panel and the counter of every achievement: the features report progress here
// whether the panel is open or not (a monster obtained, a new species, an advanced capture slot, a
// rewarded video watched, a monster raised to its top level), and a claim pays through the reward
// bridge (GameBridge.IssueBonus with the row's reward type, the amount, the multiplier and its
// toast). ItemsStateChange tells the home menu whether anything can be claimed (its red dot).
//
// Lifecycle: Init runs once, when the controller first becomes the instance (the scene sets its
// panel's controller as the target, so the first report or the home menu's first look makes it):
// it makes one row per achievement of the content, from the "Monster" row template for the type
// "Monster" and the row template otherwise, under _itemNode, and orders them (claimable first, then
// in progress, then over); it counts every watched video from then on (SDKManager.VideoWatched). A
// report of a type the content lacks is logged and dropped. Show and Hide open and close the panel.
class AchivementController final : public ulm::Singleton<AchivementController> {
    ENGINE_COMPONENT(AchivementController)
public:
    engine::Ref<const engine::GameObject> pfItem;         // row template (AchiItem)
    engine::Ref<const engine::GameObject> pfMonsterItem;  // "Monster" row template (MonsterAchiItem)
    engine::Ref<engine::GameObject> _itemNode;
    AchievementDatas _datas;
    engine::Ref<engine::Button> _btnClose;
    std::vector<engine::Ref<BaseAchiItem>> _listAchivementItem;  // the panel's order
    engine::Event<bool> ItemsStateChange;  // whether some row is claimable
    bool showMiniVideo = false;            // the mini video was showing when the panel opened

    void Init() override;
    void Show();
    void Hide();
    bool IsShown() const;

    bool GetItemStates() const;
    BaseAchiItem* FindItem(const std::string& type) const;

    void FinishFirstMonster(const std::string& monsterName);
    void FinishDifMonsters();
    void FinishAdvancedCapture();
    void FinishWatchVideo();
    void FinishFullLevel();

    void RemapRefs(const engine::RefRemap& remap) override;

private:
    void Item_RewardInvoke(BaseAchiItem* item, int amount, int multiple);
    void Item_StateChangeInvoke(bool complete);
    // Orders the list and the rows among their siblings.
    void SortItems();
    BaseAchiItem* Report(const char* type);
};
