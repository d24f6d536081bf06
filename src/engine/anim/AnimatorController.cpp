/*
 * Builds the state machine that animators share, as three lists that only grow: parameters, states
 * and transitions. Add calls return indices, and since nothing is removed these stay valid and are
 * what transitions and conditions store. States and parameters must be added before the
 * transitions that use them, because AddTransition and When check against the lists as they stand.
 * Mistakes are logged, not thrown, and a bad reference is stored as -1, so building goes on with a
 * transition or condition that can't take effect.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A trigger accepts only If, because it has no false state to test for. Numbers accept just the
// four comparisons, so Greater on a Bool or If on an Int is refused.
bool ModeFitsType(AnimatorConditionMode mode, AnimatorParameterType type)
{
    switch (type) {
    case AnimatorParameterType::Bool: return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
    case AnimatorParameterType::Trigger: return mode == AnimatorConditionMode::If;
    case AnimatorParameterType::Int:
    case AnimatorParameterType::Float:
        return mode != AnimatorConditionMode::If && mode != AnimatorConditionMode::IfNot;
    }
    return false;
}

}  // namespace

AnimatorController::AnimatorController(std::string name) : _name(std::move(name)) {}

int AnimatorController::AddParameter(AnimatorParameter parameter)
{
    // A duplicate keeps the type and default of the first: AddInt("Speed") after AddFloat("Speed")
    // returns the index of the Float.
    if (const int existing = FindParameter(parameter.name); existing >= 0) {
        log::Error("AnimatorController '{}': parameter '{}' defined twice", _name, parameter.name);
        return existing;
    }
    _parameters.push_back(std::move(parameter));
    return static_cast<int>(_parameters.size()) - 1;
}

int AnimatorController::AddFloat(std::string name, float defaultValue)
{
    // The values fill the members of AnimatorParameter by position (float, int, bool), so
    // reordering that struct breaks all four Add functions.
    return AddParameter({std::move(name), AnimatorParameterType::Float, defaultValue, 0, false});
}

int AnimatorController::AddInt(std::string name, int defaultValue)
{
    return AddParameter({std::move(name), AnimatorParameterType::Int, 0, defaultValue, false});
}

int AnimatorController::AddBool(std::string name, bool defaultValue)
{
    return AddParameter({std::move(name), AnimatorParameterType::Bool, 0, 0, defaultValue});
}

int AnimatorController::AddTrigger(std::string name)
{
    return AddParameter({std::move(name), AnimatorParameterType::Trigger, 0, 0, false});
}

int AnimatorController::FindParameter(std::string_view name) const
{
    for (std::size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed)
{
    // Unlike a parameter, a duplicate state is still added. FindState returns the first of the
    // name, so the second can be reached only through the index returned here. The name is tested
    // before it is moved away.
    if (FindState(name) >= 0) log::Warn("AnimatorController '{}': state '{}' defined twice", _name, name);
    _states.push_back({std::move(name), std::move(clip), speed});
    const int index = static_cast<int>(_states.size()) - 1;
    if (_defaultState < 0) _defaultState = index;
    return index;
}

int AnimatorController::FindState(std::string_view name) const
{
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

void AnimatorController::SetDefaultState(int state)
{
    // A bad index leaves the earlier default in place.
    if (state >= 0 && state < static_cast<int>(_states.size()))
        _defaultState = state;
    else
        log::Error("AnimatorController '{}': no state {} to be the default", _name, state);
}

AnimatorController::TransitionBuilder AnimatorController::AddTransition(int from, int to)
{
    const int count = static_cast<int>(_states.size());
    // Only the source may be AnyState (-1). With three states, from may be -1 to 2 and to may be 0
    // to 2.
    const bool valid = to >= 0 && to < count && from >= AnimatorTransition::AnyState && from < count;
    if (!valid) log::Error("AnimatorController '{}': transition {} -> {} names a missing state", _name, from, to);
    AnimatorTransition transition;
    transition.from = from;
    transition.to = valid ? to : -1;  // never fires
    // An invalid transition is stored as well, so that the returned builder has something to fill
    // and chained calls work as usual.
    _transitions.push_back(std::move(transition));
    // The builder keeps an index, not a pointer, because a later push_back may move the
    // transitions in memory.
    return TransitionBuilder(*this, _transitions.size() - 1);
}

std::vector<std::shared_ptr<const AnimationClip>> AnimatorController::GetClips() const
{
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    // Clips are compared by pointer, not by name: two separate clips of the same name are both
    // listed. States without a clip add nothing.
    for (const AnimatorState& state : _states)
        if (state.clip && std::find(clips.begin(), clips.end(), state.clip) == clips.end())
            clips.push_back(state.clip);
    return clips;
}

// ---------------------------------------------------------------- TransitionBuilder

AnimatorTransition& AnimatorController::TransitionBuilder::Get() const
{
    return _controller._transitions[_index];
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::When(std::string_view parameter,
                                                                                 AnimatorConditionMode mode,
                                                                                 float threshold)
{
    int index = _controller.FindParameter(parameter);
    if (index < 0) {
        log::Error("AnimatorController '{}': a transition tests the unknown parameter '{}'", _controller._name,
                   parameter);
    } else if (!ModeFitsType(mode, _controller._parameters[static_cast<std::size_t>(index)].type)) {
        log::Error("AnimatorController '{}': condition mode {} does not fit parameter '{}'", _controller._name,
                   static_cast<int>(mode), parameter);
        index = -1;
    }
    // A faulty condition is stored with index -1, not dropped. All conditions must hold, so
    // dropping it would let the transition fire on the remaining ones, or with no condition at
    // all.
    Get().conditions.push_back({mode, index, threshold});
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::ExitTime(float normalizedTime)
{
    Get().hasExitTime = true;
    // Negative times become 0, but there is no upper limit: 2.5 stays 2.5 and means two and a half
    // plays of the source state.
    Get().exitTime = std::max(normalizedTime, 0.0f);
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Duration(float seconds)
{
    Get().duration = std::max(seconds, 0.0f);
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Offset(float normalizedTime)
{
    Get().offset = std::max(normalizedTime, 0.0f);
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::CanTransitionToSelf(bool allowed)
{
    Get().canTransitionToSelf = allowed;
    return *this;
}

}  // namespace engine
