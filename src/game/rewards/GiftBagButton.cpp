/*
 * Keeps the home menu's gift tile in one of three states, claimable, counting down or switched
 * off, and opens the panel on a tap or by itself after a delay. CheckState refreshes the shared
 * data and picks the state, and runs on display, after a claim and when a count-down ends. The
 * automatic opening is timed apart from this, by AutoPopupStep on the TimerManager's update event.
 */
#include "game/rewards/GiftBagButton.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/channel/SDKManager.h"
#include "game/core/TutoManager.h"
#include "game/infra/CommonTools.h"
#include "game/infra/TimerManager.h"
#include "game/rewards/GiftBag.h"
#include "game/rewards/GiftBagData.h"

void GiftBagButton::Awake()
{
    AMenu::Awake();
    // The interval starts out as already elapsed, so the first automatic opening waits for
    // InitAutoPopupTime alone.
    intervalUpdateTime = IntervalAutoPopupTime;
    if (btn)
        btn->onClick.AddListener(this, [this] {
            if (_gate.TryBegin(*this)) OnClick();
        });
    if (TimerManager* timers = TimerManager::Instance())
        _frameListener = timers->UpdateEvent.AddListener(this, [this] { AutoPopupStep(GetTime().GetDeltaTime()); });
}

void GiftBagButton::OnDestroyNotQuitting()
{
    AMenu::OnDestroyNotQuitting();
    // The event belongs to the TimerManager and its listener captures this object, so it has to be
    // removed before the object goes.
    if (TimerManager* timers = TimerManager::Instance()) timers->UpdateEvent.RemoveListener(_frameListener);
}

bool GiftBagButton::IsInLimitDate()
{
    if (!data) return false;
    data->SetDateNow();
    return data->CheckRewardDate();
}

void GiftBagButton::Display()
{
    AMenu::Display();
    CheckState();
}

void GiftBagButton::CheckState()
{
    if (!data) {
        SetDisableState();
        return;
    }
    // The date comes first, since the distribution times and the choice in GetReward are judged
    // against it.
    data->SetDateNow();
    data->CheckDistributionTimes();
    GetReward();
}

void GiftBagButton::GetReward()
{
    data->GetReward();
    if (data->Current()) {
        SetRewardState();
    } else if (const std::optional<engine::DateTime> next = data->GetNextRewardDate()) {
        SetCountDownState(static_cast<float>(CommonTools::InverseSeconds(data->dateTimeNow, *next)));
    } else {
        SetDisableState();
    }
}

void GiftBagButton::SetRewardState()
{
    _counting = false;
    _countDown = 0;
    if (objCountDown) objCountDown->SetActive(false);
    if (objActive) objActive->SetActive(true);
    IsActive = true;
}

void GiftBagButton::SetCountDownState(float time)
{
    IsActive = false;
    if (objActive) objActive->SetActive(false);
    if (objCountDown) objCountDown->SetActive(true);
    _countDown = time;
    _counting = true;
    ShowCountDown();
}

void GiftBagButton::SetDisableState()
{
    IsActive = false;
    _counting = false;
    _countDown = 0;
    // An inactive object gets no Update, so the count-down stops too. Neither SetRewardState nor
    // SetCountDownState switches the object on again.
    GetGameObject()->SetActive(false);
}

void GiftBagButton::ShowCountDown()
{
    if (txtCountDown) txtCountDown->SetText(_countDown > 0 ? CommonTools::FloatToTimeFormat(_countDown, true) : "00:00:00");
}

void GiftBagButton::Update()
{
    if (!_counting) return;
    // Unscaled time keeps the clock right while game time is slowed or paused.
    _countDown -= GetTime().GetUnscaledDeltaTime();
    ShowCountDown();
    if (_countDown > 0) return;
    // Cleared before CheckState, which may start the next count-down and set it again; clearing it
    // afterwards would stop that one.
    _counting = false;
    CheckState();
}

void GiftBagButton::OnClick()
{
    if (IsActive && giftBag) giftBag->Display();
}

void GiftBagButton::ResetAutoPopupTime()
{
    intervalUpdateTime = 0;
    autoPopup = false;
}

// Counts the first delay, then the interval, and pauses while the panel is open. With delays of 10
// and 60 seconds the first opening is due after 10, and later ones 60 after the panel closes. Once
// due, autoPopup stays set until ResetAutoPopupTime, so an opening held up by a missing ad, a
// running tutorial or an inactive tile is tried again on each step.
void GiftBagButton::AutoPopupStep(float deltaTime)
{
    if (giftBag && giftBag->IsDisplayed()) return;
    if (!autoPopup) {
        if (initUpdateTime < InitAutoPopupTime) initUpdateTime += deltaTime;
        else if (intervalUpdateTime < IntervalAutoPopupTime) intervalUpdateTime += deltaTime;
        if (initUpdateTime >= InitAutoPopupTime && intervalUpdateTime >= IntervalAutoPopupTime) {
            intervalUpdateTime = 0;
            autoPopup = true;
        }
    }
    if (!autoPopup || !GetGameObject()->IsActiveInHierarchy() || !IsActive || !giftBag) return;
    if (!SDKManager::IsAdReady(SDKManager::Vi_NewYearGiftBag, false)) return;
    if (TutoManager::Running()) return;
    giftBag->Display();
}

void GiftBagButton::RemapRefs(const engine::RefRemap& remap)
{
    remap(objCountDown);
    remap(txtCountDown);
    remap(btn);
    remap(giftBag);
    remap(objActive);
}
