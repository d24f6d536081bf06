/*
 * Counts the clicks of the engine button on the same object and raises onClick once a quick series
 * is complete.
 */
#include "game/widgets/MultiClickButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"

void MultiClickButton::Awake()
{
    _button = GetGameObject()->GetComponent<engine::Button>();
    if (!_button) {
        engine::log::Error("MultiClickButton {}: no button to count the taps of", GetGameObject()->GetName());
        return;
    }
    _button->onClick.AddListener(this, [this] { Tap(static_cast<float>(GetTime().GetUnscaledTime())); });
}

bool MultiClickButton::Tap(float now)
{
    // Strictly greater: with ResetTime 1, a tap exactly 1 s after the last continues the series,
    // one after 1.1 s becomes tap 1.
    if (now - _lastTap > ResetTime) _tapCount = 0;
    ++_tapCount;
    _lastTap = now;
    if (_tapCount < RequiredTapCount) return false;
    _tapCount = 0;
    onClick.Invoke();
    return true;
}
