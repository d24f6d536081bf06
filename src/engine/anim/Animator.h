#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/Component.h"

namespace engine {

class AnimationSystem;

// Where an animator's state stands. `name` points into the controller (valid while it lives).
struct AnimatorStateInfo {
    std::string_view name;
    int state = -1;              // index in the controller, -1 without a controller
    float normalizedTime = 0;    // loops counted: 2.25 is a quarter into the third loop
    float length = 0;            // seconds of the clip at speed 1
    float speed = 1;             // of the state
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

// Plays a controller's state machine on the transforms under its object.
//
// Lifecycle: while active and enabled (OnEnable .. OnDisable) it is stepped by the AnimationSystem
// of its scene's context after the components' Update, in game time (frozen at time scale 0); with
// no AnimationSystem installed it stands still (one log line). On its first step it binds the clips'
// paths to the transforms under its object once, capturing their local poses as the rest pose; a
// path that names no transform binds to nothing, with one log line. A step advances the playhead,
// calls the events crossed (AnimationEventReceiver; both states' during a cross-fade; an event at
// the time a state is entered at fires too), takes at most one transition, then writes the pose:
// every bound transform gets its clip value, or its rest value where the playing clips do not
// animate it. Disabling keeps the pose; Rebind restores the rest pose.
//
// A trigger stays set until a transition that tests it fires (or ResetTrigger). Parameters, the
// current state and the bindings are per animator; Instantiate copies the controller and the speed,
// and the copy starts afresh.
class Animator final : public Component {
    ENGINE_COMPONENT(Animator)
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    Animator(const Animator& other);
    ~Animator() override;

    // Both set the state machine anew: rest pose restored, parameters at their defaults, the
    // default state from its start. A null controller stops the animator.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    void SetOverrideController(std::shared_ptr<AnimatorOverrideController> overrideController);
    // The state machine in use (the override's controller when there is an override).
    const std::shared_ptr<const AnimatorController>& GetController() const { return _controller; }
    const std::shared_ptr<AnimatorOverrideController>& GetOverrideController() const { return _override; }
    // The clips that play, after replacements, in state order.
    std::vector<std::shared_ptr<const AnimationClip>> GetAnimationClips() const;

    // Unknown names, or a parameter of another type, are logged and ignored (Get answers the default
    // of the type).
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Multiplies the playback of every state; 0 pauses, negative counts as 0.
    float GetSpeed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed > 0 ? speed : 0; }

    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    // The destination of the cross-fade in progress (state -1 when none).
    AnimatorStateInfo GetNextAnimatorStateInfo() const;
    bool IsInTransition() const { return _inTransition; }

    // Switches at once to the named state from `normalizedTime`, ending any cross-fade; an event at
    // that very time fires on the next step. An unknown state is logged and ignored.
    void Play(std::string_view stateName, float normalizedTime = 0);
    // Fades from the current state into the named one over `durationSeconds` (0: Play).
    void CrossFade(std::string_view stateName, float durationSeconds, float normalizedTime = 0);
    // Back to the start: the rest pose written to the bound transforms, parameters at their
    // defaults, the default state from its start; the paths are bound again on the next step (so
    // transforms added since then are found).
    void Rebind();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    enum class ChannelKind : std::uint8_t { Position, Rotation, Scale };
    // One animated property of one transform: position or scale as x, y, z; rotation as x, y, z, w.
    struct Channel {
        Ref<GameObject> target;
        ChannelKind kind;
    };
    struct Playhead {
        int state = -1;
        double time = 0;       // normalised, loops counted (double: an idle loop may run for hours)
        bool entered = true;   // the next step's interval includes `time` itself (events at the start)
    };
    struct ParameterValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct PendingEvent {
        std::string functionName;
        int intParameter;
    };

    // Called by AnimationSystem, `deltaTime` in seconds of game time.
    void Step(float deltaTime);

    void ResetParameters();
    void ResetPlayback();
    void Bind();
    int FindOrAddChannel(GameObject& target, ChannelKind kind);
    void Unbind();  // writes the rest pose back first
    void WritePose(const std::vector<Vector4>& pose);
    const AnimationClip* ClipOf(int state) const;
    AnimatorStateInfo Info(const Playhead& playhead) const;
    void Advance(Playhead& playhead, float deltaTime) const;
    // False when a handler destroyed or disabled the animator or changed its state.
    bool FireEvents(const Playhead& playhead, double from);
    void Deliver(const PendingEvent& event);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool ExitTimeReached(const AnimatorTransition& transition, double from) const;
    void EvaluateTransitions(double from);
    void Fire(const AnimatorTransition& transition);
    void Sample(const Playhead& playhead, std::vector<Vector4>& pose) const;
    void ApplyPose();
    std::string_view OwnerName() const;
    const ParameterValue* Parameter(std::string_view name, AnimatorParameterType type) const;
    ParameterValue* Parameter(std::string_view name, AnimatorParameterType type);

    // Configuration: copied by Instantiate.
    std::shared_ptr<const AnimatorController> _controller;
    std::shared_ptr<AnimatorOverrideController> _override;
    float _speed = 1;

    // Run-time state.
    std::vector<ParameterValue> _parameters;
    Playhead _current;
    Playhead _next;
    bool _inTransition = false;
    float _fadeElapsed = 0;
    float _fadeDuration = 0;
    std::uint64_t _serial = 0;  // changes whenever the playback is re-targeted from outside a step

    // Bindings, built on the first step.
    bool _bound = false;
    std::uint64_t _overrideVersion = 0;
    std::vector<Channel> _channels;
    std::vector<Vector4> _rest;                               // per channel
    std::vector<std::shared_ptr<const AnimationClip>> _clips;  // per state, after replacements
    std::vector<std::vector<int>> _curveChannels;             // per state, per curve: channel or -1
    std::vector<Vector4> _poseA, _poseB;                      // scratch, per channel

    AnimationSystem* _system = nullptr;
    int _systemIndex = -1;
};

}  // namespace engine
