#pragma once

#include <climits>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimationClip;
class Animator;
}  // namespace engine

// Hangs code callbacks on moments of an animator's clips at run time. Each callback gets an id;
// AddEvent puts an animation event "DoEvent" carrying that id on the clip, and when the animator
// passes it, DoEvent calls the callback. The clips are the animator's private copies (made by
// RebuildInstantiateAnimatorClips through an override controller), so other objects that share the
// original clips never see these events.
//
// Ids count up from the smallest 32-bit integer; RemoveAllEvent and ResetEventId start them over.
// Removing one id (RemoveEventForEventId) drops only its callback: the event stays on the clip and
// finds nothing. Removing a clip's events (RemoveClipEvent, RemoveAllEvent) clears every event of
// that clip, also those it had before the loader added its own.
//
// Lifecycle: BuildBind attaches the loader to the animator's object (one per object). A copy made by
// Instantiate starts with no callbacks and serves the copied animator.
class AnimatorEventLoader final : public engine::Component, public engine::AnimationEventReceiver {
    ENGINE_COMPONENT(AnimatorEventLoader)
public:
    static constexpr int FirstEventId = INT_MIN;
    static constexpr std::string_view EventFunction = "DoEvent";

    using EventHandle = std::function<void()>;

    AnimatorEventLoader() = default;
    AnimatorEventLoader(const AnimatorEventLoader& other);

    // The loader of the animator's object: the one already there, unchanged; otherwise, after giving
    // the animator private copies of all its clips when `rebuildAnimClip`, a new one serving it.
    static AnimatorEventLoader* BuildBind(engine::Animator& animator, bool rebuildAnimClip);
    // Puts an override controller on the animator whose clips are private copies of the ones it
    // plays: all of them (`allClips`; a second clip of a name already copied is skipped with an
    // error line), or only the one named `clipName`. The animator starts its state machine anew.
    static void RebuildInstantiateAnimatorClips(engine::Animator& animator, bool allClips, std::string_view clipName);

    void SetAnimator(engine::Animator* animator) { _animator = animator; }
    engine::Animator* GetAnimator() const { return _animator.Get(); }
    void Init() { ResetEventId(); }
    void ResetEventId() { _eventId = FirstEventId; }
    // The next id, which is then used up.
    int GetEventId() { return _eventId++; }
    // The animator's private copy of the clip named `clipName`, to add events to; null when it has
    // none (the clips were not rebuilt, or no clip has that name).
    engine::AnimationClip* GetClip(std::string_view clipName) const;

    // An event at `normalizedTime` of `clip` (0..1 of its length) that calls `handle`. Nothing for a
    // null clip.
    void AddEvent(engine::AnimationClip* clip, float normalizedTime, EventHandle handle);
    void DoEvent(int eventID);
    void RemoveAllEvent();
    void RemoveClipEvent(engine::AnimationClip* clip);
    void RemoveEventForEventId(int eventID);

    bool HasEventHandle(int eventID) const { return _dicEventHandles.contains(eventID); }

    void OnAnimationEvent(std::string_view functionName, int intParameter) override;
    void RemapRefs(const engine::RefRemap& remap) override { remap(_animator); }

private:
    engine::Ref<engine::Animator> _animator;
    std::map<int, EventHandle> _dicEventHandles;
    std::map<engine::AnimationClip*, std::vector<int>> _dicClipEventIds;
    int _eventId = FirstEventId;
};
