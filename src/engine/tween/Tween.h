#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class TweenManager;

// How a tween with several loops plays them.
enum class LoopType {
    Restart,      // every loop plays from the start value to the end value
    Yoyo,         // odd loops play back from the end to the start (the ease mirrored)
    Incremental,  // every loop continues from where the previous one ended by the same change
};

// A handle to one running tween, returned by the TweenManager's factories. Copyable and versioned:
// once its tween has completed or been killed the handle is stale, IsActive() answers false and
// every call does nothing, even if the manager has since reused the tween's storage. The default
// handle names no tween. A handle must not be used after its manager is destroyed.
//
// The setters return the handle, for the fluent form:
//   tweens.Move(transform, target, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Land(); });
// Set them in the frame the tween is created: the start values are captured at the tween's first
// update after its delay, and SetRelative, SetDelay and the rotation mode only matter before that.
class Tween {
public:
    Tween() = default;

    Tween SetEase(Ease ease) const;  // default Ease::OutQuad
    Tween SetDelay(float seconds) const;  // before the first loop only
    // Total plays: 1 by default, -1 forever. Loops below 1 (other than -1) mean one play.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // The end value given to the factory is an offset from the start value instead.
    Tween SetRelative(bool relative = true) const;
    // With true the tween runs on unscaled time and ignores the time scale (paused menus).
    Tween SetUpdate(bool unscaledTime) const;
    // Called once after the last loop has applied its end value (also by Kill(true)); not called
    // when the tween is killed otherwise or its target is destroyed.
    Tween OnComplete(std::function<void()> callback) const;
    // Called after every update that applied a value.
    Tween OnUpdate(std::function<void()> callback) const;

    // Stops the tween. With `complete` its end value is applied and OnComplete is called first
    // (for endless loops: the end of the current loop).
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;

    bool IsActive() const;   // not yet completed or killed
    bool IsPlaying() const;  // active and not paused (a tween in its delay is playing)
    explicit operator bool() const { return IsActive(); }

    friend bool operator==(const Tween&, const Tween&) = default;

private:
    friend class TweenManager;
    // Applies `edit` to the tween's data when the handle is live.
    template <class Edit>
    Tween Modify(Edit&& edit) const;

    Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : _manager(manager), _index(index), _generation(generation)
    {
    }

    TweenManager* _manager = nullptr;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

}  // namespace engine
