#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Skeleton;
class SkeletonData;

// Plays animations of one SkeletonData on numbered tracks. Each track holds at most one animation;
// Apply poses the skeleton from its setup pose with the tracks in increasing number, so a higher
// track overrides what a lower one keys. A looping track wraps its time; a track that does not loop
// stops at its animation's end, holds the last pose and raises Complete once.
class SkeletonAnimationState {
public:
    struct Track {
        int animation = -1;  // index into the data's animations; -1: empty
        float time = 0;      // seconds into the animation
        bool loop = false;
        bool complete = false;
    };

    SkeletonAnimationState() = default;
    explicit SkeletonAnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {}

    // Starts the named animation from its beginning on `track` (0 and up), replacing what played
    // there. False (and the track left as it was) when the data has no such animation.
    bool SetAnimation(int track, std::string_view name, bool loop);
    bool SetAnimation(int track, int animationIndex, bool loop);
    void ClearTrack(int track);
    // The track's state; an empty track when it was never set.
    Track GetTrack(int track) const;
    // The name of the track's animation, "" when empty.
    std::string GetAnimationName(int track) const;

    // Moves every track on by `seconds`; raises Complete for a track that reaches its end now.
    void Update(float seconds);
    // Setup pose, then every track at its time. World transforms are left to the caller.
    void Apply(Skeleton& skeleton) const;

    // The track and the name of an animation that ran to its end (tracks that do not loop).
    Event<int, const std::string&> Complete;

private:
    std::shared_ptr<const SkeletonData> _data;
    std::vector<Track> _tracks;
};

}  // namespace engine
