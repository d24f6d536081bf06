/*
 * Keeps animator pointers in a dense array, with each animator holding its own index so that
 * joining and leaving need no search. Leaving while Step walks the array only blanks the slot,
 * because moving entries then would skip or repeat an animator. Compact closes the blanks after
 * the walk and renumbers the survivors.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace engine {

AnimationSystem& AnimationSystem::Install(Engine& engine)
{
    if (AnimationSystem* existing = engine.GetContext().Get<AnimationSystem>()) return *existing;
    AnimationSystem& system = engine.GetContext().Emplace<AnimationSystem>();
    Time& time = engine.GetTime();
    engine.AddPhaseHandler(FramePhase::AfterUpdate, [&system, &time] { system.Step(time.GetDeltaTime()); });
    return system;
}

void AnimationSystem::Step(float deltaTime)
{
    _stepping = true;
    // Animators appended by event handlers lie beyond this count. Indexing also survives a
    // reallocation caused by such an append.
    const std::size_t count = _animators.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Animator* animator = _animators[i]) animator->Step(deltaTime);
    _stepping = false;
    if (_holes > 0) Compact();
}

void AnimationSystem::Add(Animator& animator)
{
    if (animator._systemIndex >= 0) return;
    animator._systemIndex = static_cast<int>(_animators.size());
    _animators.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator)
{
    const int index = animator._systemIndex;
    if (index < 0) return;
    animator._systemIndex = -1;
    if (_stepping) {
        _animators[static_cast<std::size_t>(index)] = nullptr;
        ++_holes;
        return;
    }
    // Order does not matter between animators: the last one takes the free place.
    Animator* last = _animators.back();
    _animators.pop_back();
    // Removing A from [A, B, C] leaves [C, B] with C renumbered to 0; removing C needs the pop
    // alone.
    if (last != &animator) {
        _animators[static_cast<std::size_t>(index)] = last;
        last->_systemIndex = index;
    }
}

void AnimationSystem::Compact()
{
    std::size_t out = 0;
    for (Animator* animator : _animators) {
        if (!animator) continue;
        animator->_systemIndex = static_cast<int>(out);
        _animators[out++] = animator;
    }
    _animators.resize(out);
    _holes = 0;
}

}  // namespace engine
