#pragma once

#include "engine/core/Ref.h"
#include "game/rewards/BaseAchiItem.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The row of an achievement in the panel: its icon, the reward's picture and amount ("X" and the
// tier's amount), the description, the progress bar and text ("{counter}/{target}"), the claim
// button, the claim-with-video button and the finished mark. Both buttons are enabled exactly while
// the row is Complete; the finished mark shows once it is Over. A plain claim is followed by the
// interstitial Int_Achivement; a claim with a video by none.
//
// Lifecycle: Awake wires the two buttons (one claim per press and frame); Init fills the row.
class AchiItem : public BaseAchiItem {
    ENGINE_COMPONENT(AchiItem)
public:
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Image> _imgReward;
    engine::Ref<engine::Image> _imgProgress;  // filled horizontally by the progress
    engine::Ref<engine::Text> _txtDes;
    engine::Ref<engine::Text> _txtProgress;
    engine::Ref<engine::Text> _txtRewardCount;
    engine::Ref<engine::Button> _btnMultiple;
    engine::Ref<engine::Button> _btn;
    engine::Ref<engine::GameObject> _objFinish;

    void Init(const AchievementData& data) override;
    void SetState() override;
    void Reward() override;
    void IssueBonus() override;
    void SetMultiBtnActive(bool active) override;

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void SetButtons(bool enabled);
    void ShowRewardCount(int amount);
};
