#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/AMenu.h"
#include "game/core/MenuActionGate.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class GiftBag;
class GiftBagData;

// The home menu's gift-bag button (a menu of its own so that the home menu can show and hide it),
// shown from level 3 while the event runs (IsInLimitDate). Each refresh (CheckState: Display, the
// countdown's end, a claim) decides its state from the shared GiftBagData:
//   active       a distribution is claimable: the red dot, and a press opens the panel
//   counting     the next distribution comes later today, or first thing tomorrow: "hh:mm:ss" counts
//                down in unscaled time and refreshes the button at 0
//   hidden       nothing left before the finish date
//
// It also pops the panel up by itself: after InitAutoPopupTime seconds of game time (once per run),
// then IntervalAutoPopupTime seconds after each closing of the panel, when the button is shown and
// active, the video Vi_NewYearGiftBag is ready and no tutorial runs.
//
// Lifecycle: Awake (its first display) wires btn and joins the timer manager's per-frame event, which
// it leaves when destroyed; the popup delays count from then on.
class GiftBagButton final : public AMenu {
    ENGINE_COMPONENT(GiftBagButton)
public:
    std::shared_ptr<GiftBagData> data;
    engine::Ref<engine::GameObject> objCountDown;
    engine::Ref<engine::Text> txtCountDown;
    engine::Ref<engine::Button> btn;
    float InitAutoPopupTime = 0;      // seconds
    float IntervalAutoPopupTime = 0;  // seconds
    bool IsActive = false;            // a distribution is claimable
    bool autoPopup = false;           // the popup is due
    float initUpdateTime = 0;
    float intervalUpdateTime = 0;     // starts at IntervalAutoPopupTime
    engine::Ref<GiftBag> giftBag;
    engine::Ref<engine::GameObject> objActive;  // the red dot of a claimable distribution

    void Display() override;
    void CheckState();
    void GetReward();
    void SetRewardState();
    void SetCountDownState(float time);
    void SetDisableState();
    void OnClick();
    void ResetAutoPopupTime();
    bool IsInLimitDate();
    // Seconds left on the countdown (0 when none runs).
    float CountDown() const { return _countDown; }

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroyNotQuitting() override;

private:
    void AutoPopupStep(float deltaTime);
    void ShowCountDown();

    float _countDown = 0;
    bool _counting = false;
    engine::ListenerId _frameListener = 0;
    MenuActionGate _gate;
};
