/*
 * Keeps a vector of tracks, each with an animation index and its own clock, and turns them into a
 * pose in two separate steps. Update moves the clocks and raises Complete; Apply resets the
 * skeleton and lays the tracks over each other without changing them. SetAnimation checks an index
 * against the data before storing it, which is why the other methods use stored indices directly.
 */
#include "engine/anim2d/SkeletonAnimationState.h"

#include <cmath>

#include "engine/anim2d/Skeleton.h"
#include "engine/anim2d/SkeletonData.h"
#include "engine/core/Log.h"

namespace engine {

bool SkeletonAnimationState::SetAnimation(int track, std::string_view name, bool loop)
{
    const int index = _data ? _data->FindAnimation(name) : -1;
    if (index < 0) {
        log::Error("skeleton {}: no animation '{}'", _data ? _data->name : std::string("(none)"), name);
        return false;
    }
    return SetAnimation(track, index, loop);
}

bool SkeletonAnimationState::SetAnimation(int track, int animationIndex, bool loop)
{
    if (track < 0 || !_data || animationIndex < 0 || animationIndex >= static_cast<int>(_data->animations.size()))
        return false;
    // Tracks skipped over are default ones, which hold no animation: setting track 2 first leaves
    // 0 and 1 empty.
    if (track >= static_cast<int>(_tracks.size())) _tracks.resize(static_cast<std::size_t>(track) + 1);
    _tracks[static_cast<std::size_t>(track)] = Track{animationIndex, 0, loop, false};
    return true;
}

void SkeletonAnimationState::ClearTrack(int track)
{
    if (track >= 0 && track < static_cast<int>(_tracks.size())) _tracks[static_cast<std::size_t>(track)] = Track{};
}

SkeletonAnimationState::Track SkeletonAnimationState::GetTrack(int track) const
{
    if (track < 0 || track >= static_cast<int>(_tracks.size())) return Track{};
    return _tracks[static_cast<std::size_t>(track)];
}

std::string SkeletonAnimationState::GetAnimationName(int track) const
{
    const Track t = GetTrack(track);
    // Without data SetAnimation refuses everything, so the index stays -1 and _data is not
    // dereferenced.
    return t.animation < 0 ? std::string() : _data->animations[static_cast<std::size_t>(t.animation)].name;
}

void SkeletonAnimationState::Update(float seconds)
{
    if (!_data || seconds <= 0) return;
    // The size and the reference are fetched anew each round, because a Complete listener may grow
    // the vector.
    for (std::size_t i = 0; i < _tracks.size(); ++i) {
        Track& track = _tracks[i];
        if (track.animation < 0 || track.complete) continue;
        const float duration = _data->animations[static_cast<std::size_t>(track.animation)].duration;
        track.time += seconds;
        if (track.loop) {
            // The overshoot is kept so that a loop does not lose time: with a duration of 1.2, 1.1
            // plus 0.3 wraps to 0.2. A zero duration is left out, since fmod by zero gives NaN.
            if (duration > 0) track.time = std::fmod(track.time, duration);
            continue;
        }
        if (track.time < duration) continue;
        track.time = duration;
        track.complete = true;
        // A listener may set another animation on this very track: read nothing of it afterwards.
        Complete.Invoke(static_cast<int>(i), _data->animations[static_cast<std::size_t>(track.animation)].name);
    }
}

void SkeletonAnimationState::Apply(Skeleton& skeleton) const
{
    skeleton.SetToSetupPose();
    // Track indices only mean something in the data they were checked against, so a skeleton of
    // other data stays in its setup pose.
    if (!_data || !skeleton.IsValid() || skeleton.GetDataPtr() != _data) return;
    for (const Track& track : _tracks)
        if (track.animation >= 0) _data->animations[static_cast<std::size_t>(track.animation)].Apply(skeleton, track.time);
}

}  // namespace engine
