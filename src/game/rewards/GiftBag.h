#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/AMenu.h"
#include "game/core/MenuActionGate.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class GiftBagButton;
class GiftBagData;

// The gift bag's panel: the distribution offered for claiming (the first claimable one of the day)
// with its rewards, claimed by watching the rewarded video Vi_NewYearGiftBag, and the day's
// distributions with their state ("可领取", "已领取" or "未开放"). A claim pays each
// reward through the reward bridge (the toast "已领取奖励"), refreshes the home button and offers
// the next claimable distribution at once; the panel closes when none is left. A failed or
// cancelled video pays nothing and the distribution stays claimable.
//
// Display: refreshes the day (SetDateNow, CheckDistributionTimes), offers the current distribution
// (or closes when there is none), shows the claim button only while its video is ready, and shows
// the native ad in its frame in place of the channel's mini video. Hide (the close button, the back
// key, after the last claim): restarts the button's popup interval, shows the mini video again if it
// was showing at opening, hides the native ad.
//
// Lifecycle: Awake (first display) wires the buttons.
class GiftBag final : public AMenu {
    ENGINE_COMPONENT(GiftBag)
public:
    // One line of the day's list.
    struct Row {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Text> txtTime;
        engine::Ref<engine::Text> txtState;
    };

    std::shared_ptr<GiftBagData> data;
    engine::Ref<engine::Button> btnReward;  // claim with video
    engine::Ref<engine::Button> btnClose;
    std::vector<engine::Ref<engine::Image>> imgRewards;
    std::vector<engine::Ref<engine::Text>> txtRewardCounts;
    bool isShowMiniVideo = false;
    engine::Ref<GiftBagButton> giftBagButton;     // the home menu's button
    engine::Ref<engine::RectTransform> nativeRect;  // where the native ad shows
    std::vector<Row> rows;                        // one per distribution, in the order of the day

    void Display() override;
    void Hide() override;
    void GetReward();
    void SetRewardState();
    void SetCountDownState(float time);
    void SetDisableState();
    void OnRewardClick();
    void Reward();

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;

private:
    void ShowRows();

    MenuActionGate _gate;
};
