/*
 * Lays a list of replacement clips over a shared controller, which is never changed. Entries are
 * keyed by the name of the original clip, with at most one for each name. SetOverride and
 * MakePrivateCopy write the list, and Resolve and GetClips read through it, falling back to the
 * original.
 */
#include "engine/anim/AnimatorOverrideController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<const AnimatorController> controller)
    : _controller(std::move(controller))
{
}

AnimatorOverrideController::AnimatorOverrideController(const AnimatorOverrideController& other)
    : _controller(other._controller)
{
    // The clip pointer is shared but privateCopy is left null, so MakePrivateCopy on the new
    // object makes a separate copy instead of handing out the source's. The version starts again
    // at 0.
    for (const Override& o : other._overrides) _overrides.push_back({o.originalName, o.clip, nullptr});
}

const AnimatorOverrideController::Override* AnimatorOverrideController::Find(std::string_view originalName) const
{
    for (const Override& o : _overrides)
        if (o.originalName == originalName) return &o;
    return nullptr;
}

std::shared_ptr<const AnimationClip> AnimatorOverrideController::FindOriginal(std::string_view name) const
{
    if (_controller)
        for (const AnimatorState& state : _controller->GetStates())
            if (state.clip && state.clip->GetName() == name) return state.clip;
    return nullptr;
}

void AnimatorOverrideController::SetOverride(std::string_view originalName, std::shared_ptr<const AnimationClip> clip)
{
    // Checked before anything changes, so an unknown name doesn't raise the version.
    if (!FindOriginal(originalName)) {
        log::Warn("AnimatorOverrideController: the controller has no clip '{}' to replace", originalName);
        return;
    }
    ++_version;
    // The old entry goes first, which keeps names unique, and its hold on a private copy goes with
    // it. A raw pointer from MakePrivateCopy then lives only as long as another owner keeps the
    // clip.
    std::erase_if(_overrides, [&](const Override& o) { return o.originalName == originalName; });
    if (clip) _overrides.push_back({std::string(originalName), std::move(clip), nullptr});
}

AnimationClip* AnimatorOverrideController::MakePrivateCopy(std::string_view originalName)
{
    const std::shared_ptr<const AnimationClip> original = FindOriginal(originalName);
    if (!original) {
        log::Warn("AnimatorOverrideController: the controller has no clip '{}' to copy", originalName);
        return nullptr;
    }
    // Returning early keeps the changes already made to the copy and leaves the version alone.
    if (AnimationClip* existing = GetPrivateCopy(originalName)) return existing;
    // Copies what plays now: if "Walk" is replaced by "Limp", the copy is of "Limp", still filed
    // under "Walk".
    auto copy = std::make_shared<AnimationClip>(*Resolve(original));
    AnimationClip* raw = copy.get();
    SetOverride(originalName, copy);
    // SetOverride has just appended the entry, so back() is the right one. This relies on the name
    // being known and the copy not null, both settled above.
    _overrides.back().privateCopy = std::move(copy);
    return raw;
}

AnimationClip* AnimatorOverrideController::GetPrivateCopy(std::string_view originalName) const
{
    const Override* o = Find(originalName);
    return o ? o->privateCopy.get() : nullptr;
}

// The reference points into the list or is the argument itself, so copy the pointer before
// changing overrides or letting the argument go.
const std::shared_ptr<const AnimationClip>& AnimatorOverrideController::Resolve(
    const std::shared_ptr<const AnimationClip>& original) const
{
    if (original)
        if (const Override* o = Find(original->GetName())) return o->clip;
    return original;
}

std::vector<AnimatorOverrideController::ClipPair> AnimatorOverrideController::GetClips() const
{
    std::vector<ClipPair> pairs;
    if (!_controller) return pairs;
    for (const auto& original : _controller->GetClips()) pairs.push_back({original, Resolve(original)});
    return pairs;
}

}  // namespace engine
