#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

// A shared controller with some of its clips replaced, by the name of the clip replaced. It is
// how one object plays other clips on the same state machine, and how it gets private copies of
// clips that it may change (add events to) without touching the clips other objects share.
//
// An animator notices replacements made after it took the override controller (GetVersion) and
// rebinds; events added to a private copy are seen at once.
class AnimatorOverrideController {
public:
    struct ClipPair {
        std::shared_ptr<const AnimationClip> original;
        std::shared_ptr<const AnimationClip> clip;  // what plays in its place (the original when none)
    };

    explicit AnimatorOverrideController(std::shared_ptr<const AnimatorController> controller);
    // On top of another override controller: the same controller and replacements. The private
    // copies of `other` stay its own; here they are plain (read-only) replacements.
    AnimatorOverrideController(const AnimatorOverrideController& other);
    AnimatorOverrideController& operator=(const AnimatorOverrideController&) = delete;

    const std::shared_ptr<const AnimatorController>& GetController() const { return _controller; }

    // Plays `clip` wherever the controller's clip named `originalName` plays; null removes the
    // replacement. A name the controller has no clip of is logged and ignored.
    void SetOverride(std::string_view originalName, std::shared_ptr<const AnimationClip> clip);
    // A copy of what plays in place of the clip named `originalName`, put in its place and owned by
    // this controller; a second call returns the same copy. Null (logged) when there is no such clip.
    AnimationClip* MakePrivateCopy(std::string_view originalName);
    // The private copy made for `originalName`, or null.
    AnimationClip* GetPrivateCopy(std::string_view originalName) const;

    // What plays in place of `original` (itself when not replaced).
    const std::shared_ptr<const AnimationClip>& Resolve(const std::shared_ptr<const AnimationClip>& original) const;
    // Every distinct clip of the controller with what plays in its place, in state order.
    std::vector<ClipPair> GetClips() const;

    // Increases with every replacement change.
    std::uint64_t GetVersion() const { return _version; }

private:
    struct Override {
        std::string originalName;
        std::shared_ptr<const AnimationClip> clip;
        std::shared_ptr<AnimationClip> privateCopy;  // the same clip when it is ours to change
    };
    const Override* Find(std::string_view originalName) const;
    std::shared_ptr<const AnimationClip> FindOriginal(std::string_view name) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<Override> _overrides;
    std::uint64_t _version = 0;
};

}  // namespace engine
