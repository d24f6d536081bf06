/*
 * Counts a duration down in fixed steps, runs a stored action at the end and draws the remaining
 * share each frame.
 */
#include "game/core/TimeBar.h"

#include "engine/time/Time.h"
#include "engine/ui/Image.h"

void TimeBar::Display(float time, std::function<void()> onComplete)
{
    AMenu::Display();
    _timeRemaining = time;
    _timeMax = time;
    _onComplete = std::move(onComplete);
}

void TimeBar::Cancel()
{
    _onComplete = nullptr;
}

void TimeBar::FixedUpdate()
{
    if (_timeRemaining <= 0) return;
    _timeRemaining -= GetTime().GetDeltaTime();  // the fixed step inside FixedUpdate
    if (_timeRemaining > 0 || !_onComplete) return;
    // Moved out before the call, so an action that replaces _onComplete does not destroy the
    // function that is still running.
    std::function<void()> complete = std::move(_onComplete);
    _onComplete = nullptr;
    complete();
    Hide();
}

void TimeBar::LateUpdate()
{
    if (_timeMax > 0 && _timeRemaining >= 0 && fillBar) fillBar->fillAmount = _timeRemaining / _timeMax;
}

void TimeBar::RemapRefs(const engine::RefRemap& remap)
{
    remap(fillBar);
}
