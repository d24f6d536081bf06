#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Context.h"

namespace engine {

class Animator;
class Engine;

// Steps the animators of one engine once a frame, in FramePhase::AfterUpdate, by the frame's game
// time (nothing advances at time scale 0). It holds only the animators that are active and enabled:
// an idle or inactive object costs nothing. Animators join and leave by themselves (OnEnable,
// OnDisable); one that leaves during the step, even destroyed by an event handler, is skipped, and
// one that joins during it is first stepped on the next frame.
class AnimationSystem final : public Subsystem {
public:
    // Emplaces the system into the engine's context (once; a second call returns the first) and
    // registers its frame work.
    static AnimationSystem& Install(Engine& engine);

    AnimationSystem() = default;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // One step of every registered animator by `deltaTime` seconds of game time.
    void Step(float deltaTime);
    std::size_t GetAnimatorCount() const { return _animators.size() - _holes; }

private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Compact();

    std::vector<Animator*> _animators;  // null holes while stepping, compacted after
    std::size_t _holes = 0;
    bool _stepping = false;
};

}  // namespace engine
