/*
 * Forwards each call on a handle to the tween data its manager holds. The setters pass a small
 * edit through one helper, which resolves the handle first, so a stale or default handle changes
 * nothing. Killing and the state queries resolve the handle themselves.
 */
#include "engine/tween/Tween.h"

#include <utility>

#include "engine/tween/TweenManager.h"

namespace engine {

template <class Edit>
Tween Tween::Modify(Edit&& edit) const
{
    if (auto* t = _manager ? _manager->Resolve(*this) : nullptr) edit(*t);
    return *this;
}

Tween Tween::SetEase(Ease ease) const
{
    return Modify([&](auto& t) { t.ease = ease; });
}

Tween Tween::SetDelay(float seconds) const
{
    return Modify([&](auto& t) { t.delay = seconds; });
}

Tween Tween::SetLoops(int loops, LoopType type) const
{
    return Modify([&](auto& t) {
        // -1 is kept as the endless marker; 0 or -5 becomes 1, and 3 stays 3.
        t.loops = loops == -1 ? -1 : (loops < 1 ? 1 : loops);
        t.loopType = type;
    });
}

Tween Tween::SetRelative(bool relative) const
{
    return Modify([&](auto& t) { t.relative = relative; });
}

Tween Tween::SetUpdate(bool unscaledTime) const
{
    return Modify([&](auto& t) { t.unscaled = unscaledTime; });
}

Tween Tween::OnComplete(std::function<void()> callback) const
{
    return Modify([&](auto& t) { t.onComplete = std::move(callback); });
}

Tween Tween::OnUpdate(std::function<void()> callback) const
{
    return Modify([&](auto& t) { t.onUpdate = std::move(callback); });
}

void Tween::Kill(bool complete) const
{
    if (auto* t = _manager ? _manager->Resolve(*this) : nullptr) _manager->Kill(*t, complete);
}

void Tween::Pause() const
{
    Modify([](auto& t) { t.paused = true; });
}

void Tween::Play() const
{
    Modify([](auto& t) { t.paused = false; });
}

bool Tween::IsActive() const
{
    return _manager && _manager->Resolve(*this);
}

bool Tween::IsPlaying() const
{
    // as_const selects the const overload of Resolve, since a query needs no write access.
    const auto* t = _manager ? std::as_const(*_manager).Resolve(*this) : nullptr;
    return t && !t->paused;
}

}  // namespace engine
