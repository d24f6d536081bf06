#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot test bools (and If a trigger); Greater / Less / Equals / NotEqual test ints and floats
// against the threshold (an int compares with the threshold rounded to the nearest integer).
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = -1;  // index into the controller's parameters; -1 never holds
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // none: the state holds the pose for 1 s per loop
    float speed = 1;
};

struct AnimatorTransition {
    static constexpr int AnyState = -1;

    int from = AnyState;  // a state index, or AnyState: checked from every state, before its own
    int to = 0;           // -1 (a transition to a missing state) never fires
    std::vector<AnimatorCondition> conditions;  // all must hold; firing consumes the triggers tested
    bool hasExitTime = false;
    // Normalised time of the source state at which the transition may fire. Below 1 on a looping
    // state it is a point of every loop (the transition may fire only as the playhead crosses it);
    // otherwise it is reached once and stays reached.
    float exitTime = 1;
    float duration = 0;  // seconds of cross-fade (scaled by the animator's speed); 0 switches at once
    float offset = 0;    // normalised time at which the destination starts
    bool canTransitionToSelf = true;  // AnyState transitions only: may restart the current state
};

// A state machine as data: parameters with defaults, states playing clips, transitions on parameter
// conditions. Built once, then shared read-only by every animator that uses it
// (shared_ptr<const AnimatorController>). The first state added is the default unless set.
class AnimatorController {
public:
    // Fills the transition just added; valid until the next AddTransition.
    class TransitionBuilder {
    public:
        TransitionBuilder& When(std::string_view parameter, AnimatorConditionMode mode, float threshold = 0);
        TransitionBuilder& ExitTime(float normalizedTime);
        TransitionBuilder& Duration(float seconds);
        TransitionBuilder& Offset(float normalizedTime);
        TransitionBuilder& CanTransitionToSelf(bool allowed);

    private:
        friend class AnimatorController;
        TransitionBuilder(AnimatorController& controller, std::size_t index)
            : _controller(controller), _index(index)
        {
        }
        AnimatorTransition& Get() const;

        AnimatorController& _controller;
        std::size_t _index;
    };

    explicit AnimatorController(std::string name = "Controller");

    const std::string& GetName() const { return _name; }

    // A second parameter of an existing name is refused with a log line; the index of the first is
    // returned.
    int AddFloat(std::string name, float defaultValue = 0);
    int AddInt(std::string name, int defaultValue = 0);
    int AddBool(std::string name, bool defaultValue = false);
    int AddTrigger(std::string name);
    const std::vector<AnimatorParameter>& GetParameters() const { return _parameters; }
    int FindParameter(std::string_view name) const;  // -1 when absent

    int AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
    const std::vector<AnimatorState>& GetStates() const { return _states; }
    int FindState(std::string_view name) const;  // -1 when absent
    void SetDefaultState(int state);
    int GetDefaultState() const { return _defaultState; }

    // Parameters named in conditions must exist already: an unknown one, or a mode that does not
    // fit its type, is logged and makes the condition never hold.
    TransitionBuilder AddTransition(int from, int to);
    TransitionBuilder AddAnyStateTransition(int to) { return AddTransition(AnimatorTransition::AnyState, to); }
    const std::vector<AnimatorTransition>& GetTransitions() const { return _transitions; }

    // Every distinct clip of the states, in state order.
    std::vector<std::shared_ptr<const AnimationClip>> GetClips() const;

private:
    int AddParameter(AnimatorParameter parameter);

    std::string _name;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    int _defaultState = -1;
};

}  // namespace engine
