/*
 * Runs a controller's states as playheads and turns them into transform values. Step drives it
 * all: it binds on demand, advances the playheads, fires the events crossed, lets
 * EvaluateTransitions pick a change of state, and ends in ApplyPose. Bind flattens the animated
 * properties into channels; _channels and _rest share one index, so they must grow and clear
 * together. Sample lays a clip over a copy of the rest pose, and WritePose sends the result to the
 * transforms. Event handlers can call the public methods in mid-step, and _serial and the object
 * slot tell Step when to stop.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// A hitch of many loops of a short clip replays at most this many loops of events.
constexpr int MaxEventLoopsPerStep = 64;

// The quaternion constructor takes w first while a channel value stores it last, so this and
// ToVector4 must stay exact inverses.
Quaternion ToQuaternion(const Vector4& v)
{
    return Quaternion(v.w, v.x, v.y, v.z);
}

Vector4 ToVector4(const Quaternion& q)
{
    return Vector4(q.x, q.y, q.z, q.w);
}

const char* TypeName(AnimatorParameterType type)
{
    switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : _controller(std::move(controller))
{
    ResetParameters();
    ResetPlayback();
}

// Bindings, parameter values and the place in the AnimationSystem are left out on purpose: they
// belong to the other object's transforms and registration. The copy has _systemIndex -1 and binds
// on its own first step.
Animator::Animator(const Animator& other)
    : Component(other), _controller(other._controller), _override(other._override), _speed(other._speed)
{
    ResetParameters();
    ResetPlayback();
}

Animator::~Animator()
{
    // Covers an animator destroyed while still registered. Without it the system would keep a
    // dangling pointer; after OnDisable _system is null and nothing is left to do.
    if (_system) _system->Remove(*this);
}

// ---------------------------------------------------------------- controller

void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    // Unbinding comes before the swap so that the transforms are back at rest when the next Bind
    // captures them.
    if (_bound) Unbind();
    // An override left in place would go on replacing clips of the new controller.
    _override.reset();
    _controller = std::move(controller);
    ResetParameters();
    ResetPlayback();
}

void Animator::SetOverrideController(std::shared_ptr<AnimatorOverrideController> overrideController)
{
    if (_bound) Unbind();
    _override = std::move(overrideController);
    // The controller always follows the override here, so passing null clears both and Step then
    // returns at once.
    _controller = _override ? _override->GetController() : nullptr;
    ResetParameters();
    ResetPlayback();
}

std::vector<std::shared_ptr<const AnimationClip>> Animator::GetAnimationClips() const
{
    if (!_controller) return {};
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    for (const auto& original : _controller->GetClips()) {
        const auto& clip = _override ? _override->Resolve(original) : original;
        // Two originals may resolve to the same replacement, which is then listed once, at its
        // first position.
        if (std::find(clips.begin(), clips.end(), clip) == clips.end()) clips.push_back(clip);
    }
    return clips;
}

void Animator::ResetParameters()
{
    _parameters.clear();
    if (!_controller) return;
    // One entry per definition, in the controller's order, because Parameter and the transition
    // conditions use the controller's index directly on _parameters. Triggers keep their value in
    // the bool field.
    for (const AnimatorParameter& p : _controller->GetParameters())
        _parameters.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
}

void Animator::ResetPlayback()
{
    // State -1 stands for no controller, and Step tests for it before touching any state.
    _current = Playhead{_controller ? _controller->GetDefaultState() : -1, 0.0, true};
    _next = Playhead{};
    _inTransition = false;
    _fadeElapsed = 0;
    _fadeDuration = 0;
    // A handler that ends up here in the middle of a step makes FireEvents see a changed serial
    // and abandon that step.
    ++_serial;
}

std::string_view Animator::OwnerName() const
{
    return GetGameObject() ? std::string_view(GetGameObject()->GetName()) : std::string_view("(detached)");
}

// ---------------------------------------------------------------- parameters

const Animator::ParameterValue* Animator::Parameter(std::string_view name, AnimatorParameterType type) const
{
    const int index = _controller ? _controller->FindParameter(name) : -1;
    if (index < 0) {
        log::Warn("Animator on '{}': no parameter '{}'", OwnerName(), name);
        return nullptr;
    }
    const AnimatorParameterType actual = _controller->GetParameters()[static_cast<std::size_t>(index)].type;
    if (actual != type) {
        log::Warn("Animator on '{}': parameter '{}' is a {}, not a {}", OwnerName(), name, TypeName(actual),
                  TypeName(type));
        return nullptr;
    }
    // The pointer goes into _parameters and is good only until ResetParameters refills the vector,
    // so callers use it at once and don't keep it.
    return &_parameters[static_cast<std::size_t>(index)];
}

Animator::ParameterValue* Animator::Parameter(std::string_view name, AnimatorParameterType type)
{
    return const_cast<ParameterValue*>(static_cast<const Animator*>(this)->Parameter(name, type));
}

void Animator::SetBool(std::string_view name, bool value)
{
    if (ParameterValue* p = Parameter(name, AnimatorParameterType::Bool)) p->b = value;
}

bool Animator::GetBool(std::string_view name) const
{
    const ParameterValue* p = Parameter(name, AnimatorParameterType::Bool);
    return p && p->b;
}

void Animator::SetInteger(std::string_view name, int value)
{
    if (ParameterValue* p = Parameter(name, AnimatorParameterType::Int)) p->i = value;
}

int Animator::GetInteger(std::string_view name) const
{
    const ParameterValue* p = Parameter(name, AnimatorParameterType::Int);
    return p ? p->i : 0;
}

void Animator::SetFloat(std::string_view name, float value)
{
    if (ParameterValue* p = Parameter(name, AnimatorParameterType::Float)) p->f = value;
}

float Animator::GetFloat(std::string_view name) const
{
    const ParameterValue* p = Parameter(name, AnimatorParameterType::Float);
    return p ? p->f : 0.0f;
}

void Animator::SetTrigger(std::string_view name)
{
    if (ParameterValue* p = Parameter(name, AnimatorParameterType::Trigger)) p->b = true;
}

void Animator::ResetTrigger(std::string_view name)
{
    if (ParameterValue* p = Parameter(name, AnimatorParameterType::Trigger)) p->b = false;
}

bool Animator::IsTriggerSet(std::string_view name) const
{
    const ParameterValue* p = Parameter(name, AnimatorParameterType::Trigger);
    return p && p->b;
}

bool Animator::HasParameter(std::string_view name) const
{
    return _controller && _controller->FindParameter(name) >= 0;
}

// ---------------------------------------------------------------- state

const AnimationClip* Animator::ClipOf(int state) const
{
    if (!_controller || state < 0) return nullptr;
    // Once bound, the clips captured by Bind are used, so a replacement made in the override shows
    // up only when Step binds again. Before the first step there are none, and the override is
    // asked directly; this lets the state queries work on an animator that has not been stepped.
    if (_bound && static_cast<std::size_t>(state) < _clips.size()) return _clips[static_cast<std::size_t>(state)].get();
    const auto& original = _controller->GetStates()[static_cast<std::size_t>(state)].clip;
    return (_override ? _override->Resolve(original) : original).get();
}

AnimatorStateInfo Animator::Info(const Playhead& playhead) const
{
    if (!_controller || playhead.state < 0) return {};
    const AnimatorState& state = _controller->GetStates()[static_cast<std::size_t>(playhead.state)];
    const AnimationClip* clip = ClipOf(playhead.state);
    AnimatorStateInfo info;
    info.name = state.name;
    info.state = playhead.state;
    info.normalizedTime = static_cast<float>(playhead.time);
    // A state without a clip counts as one second long, the same length Advance uses, so its
    // normalised time is simply seconds times speed.
    info.length = clip ? clip->GetLength() : 1.0f;
    info.speed = state.speed;
    info.loop = clip && clip->IsLooping();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const
{
    return Info(_current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo() const
{
    return _inTransition ? Info(_next) : AnimatorStateInfo{};
}

void Animator::Play(std::string_view stateName, float normalizedTime)
{
    const int state = _controller ? _controller->FindState(stateName) : -1;
    if (state < 0) {
        log::Warn("Animator on '{}': no state '{}' to play", OwnerName(), stateName);
        return;
    }
    // The entered flag makes the next step include an event at exactly this time. Negative start
    // times are raised to 0.
    _current = Playhead{state, std::max(normalizedTime, 0.0f), true};
    _next = Playhead{};
    _inTransition = false;
    ++_serial;
}

void Animator::CrossFade(std::string_view stateName, float durationSeconds, float normalizedTime)
{
    if (durationSeconds <= 0) {
        Play(stateName, normalizedTime);
        return;
    }
    const int state = _controller ? _controller->FindState(stateName) : -1;
    if (state < 0) {
        log::Warn("Animator on '{}': no state '{}' to fade to", OwnerName(), stateName);
        return;
    }
    // The current state keeps playing as the source of the blend. A call during a running fade
    // replaces only the destination and starts the weight again from 0, so the earlier destination
    // drops out of the pose at once.
    _next = Playhead{state, std::max(normalizedTime, 0.0f), true};
    _inTransition = true;
    _fadeElapsed = 0;
    _fadeDuration = durationSeconds;
    ++_serial;
}

void Animator::Rebind()
{
    if (_bound) Unbind();
    ResetParameters();
    ResetPlayback();
}

// ---------------------------------------------------------------- enable

void Animator::OnEnable()
{
    // The system is looked up only here, so one installed later is picked up the next time the
    // animator is enabled.
    _system = GetScene()->GetContext().Get<AnimationSystem>();
    if (!_system) {
        log::Warn("Animator on '{}': no AnimationSystem installed, it stands still", OwnerName());
        return;
    }
    _system->Add(*this);
}

void Animator::OnDisable()
{
    if (_system) _system->Remove(*this);
    _system = nullptr;
}

// ---------------------------------------------------------------- binding

int Animator::FindOrAddChannel(GameObject& target, ChannelKind kind)
{
    // Curves of different states, or of one clip, that drive the same property of the same
    // transform share a channel. That gives each property a single rest value and a single write
    // per step.
    for (std::size_t i = 0; i < _channels.size(); ++i)
        if (_channels[i].kind == kind && _channels[i].target.Get() == &target) return static_cast<int>(i);
    // The value read now becomes the rest pose, so the transform must not be holding an animated
    // pose at this point. Each case adds exactly one entry to _rest, to match the one added to
    // _channels below.
    const Transform& t = target.GetTransform();
    switch (kind) {
    case ChannelKind::Position: _rest.emplace_back(t.GetLocalPosition(), 0.0f); break;
    case ChannelKind::Rotation: _rest.push_back(ToVector4(t.GetLocalRotation())); break;
    case ChannelKind::Scale: _rest.emplace_back(t.GetLocalScale(), 0.0f); break;
    }
    _channels.push_back({Ref<GameObject>(&target), kind});
    return static_cast<int>(_channels.size()) - 1;
}

void Animator::Bind()
{
    _channels.clear();
    _rest.clear();
    const auto& states = _controller->GetStates();
    // Holding the clips by shared pointer keeps them alive for as long as they are bound, even if
    // the override replaces them meanwhile.
    _clips.assign(states.size(), nullptr);
    _curveChannels.assign(states.size(), {});
    GameObject& root = *GetGameObject();
    // A path missing in several curves or clips is logged once per binding.
    std::vector<std::string_view> reported;
    for (std::size_t s = 0; s < states.size(); ++s) {
        const auto& clip = _override ? _override->Resolve(states[s].clip) : states[s].clip;
        _clips[s] = clip;
        if (!clip) continue;
        std::vector<int>& bindings = _curveChannels[s];
        for (const TransformCurve& curve : clip->GetCurves()) {
            int channel = -1;
            const std::string& path = curve.GetPath();
            GameObject* target = path.empty() ? &root : root.Find(path);
            if (!target) {
                if (std::find(reported.begin(), reported.end(), path) == reported.end()) {
                    reported.push_back(path);
                    log::Warn("Animator on '{}': clip '{}' animates '{}', which is not under it", root.GetName(),
                              clip->GetName(), path);
                }
            } else if (!curve.GetKeys().empty()) {
                ChannelKind kind = ChannelKind::Position;
                switch (curve.GetProperty()) {
                case AnimatedProperty::LocalPosition: kind = ChannelKind::Position; break;
                case AnimatedProperty::LocalEulerAngles:
                case AnimatedProperty::LocalRotation: kind = ChannelKind::Rotation; break;
                case AnimatedProperty::LocalScale: kind = ChannelKind::Scale; break;
                }
                channel = FindOrAddChannel(*target, kind);
            }
            // Pushed for unresolved and empty curves too, as -1, because Sample pairs curve i with
            // binding i.
            bindings.push_back(channel);
        }
    }
    _poseA.reserve(_channels.size());
    _poseB.reserve(_channels.size());
    _overrideVersion = _override ? _override->GetVersion() : 0;
    _bound = true;
}

void Animator::Unbind()
{
    // Must run before the channels are cleared, since they say where each rest value goes. Targets
    // destroyed meanwhile are skipped by WritePose.
    WritePose(_rest);
    _channels.clear();
    _rest.clear();
    _clips.clear();
    _curveChannels.clear();
    _bound = false;
}

// ---------------------------------------------------------------- stepping

void Animator::Step(float deltaTime)
{
    if (!_controller || _current.state < 0) return;
    if (!_bound) {
        Bind();
    } else if (_override && _override->GetVersion() != _overrideVersion) {
        // Unbind first puts the rest pose back; binding straight over the animated transforms
        // would capture the last played pose as the new rest.
        Unbind();
        Bind();
    }

    const float delta = deltaTime * _speed;
    if (delta > 0) {
        // The times before the advance are kept because events and exit times are tested against
        // the interval just crossed, not against a single point.
        const double fromCurrent = _current.time;
        const double fromNext = _next.time;
        Advance(_current, delta);
        if (_inTransition) {
            Advance(_next, delta);
            // The fade runs on the animator's scaled time: at speed 2, a fade of 0.5 seconds ends
            // after 0.25 seconds of game time. The speeds of the two states do not affect it.
            _fadeElapsed += delta;
        }
        // On false the animator may already be destroyed, so no member may be read after this
        // return. If it was re-targeted instead, the entered flag of the new playhead stays set
        // for the next step.
        if (!FireEvents(_current, fromCurrent)) return;
        if (_inTransition && !FireEvents(_next, fromNext)) return;
        // Cleared before transitions are evaluated, so that a destination set by Fire below keeps
        // its own flag and its starting events fire on the next step.
        _current.entered = false;
        _next.entered = false;
        if (_inTransition) {
            // No transition is evaluated while fading, nor on the step that completes the fade. A
            // trigger set meanwhile stays set and is looked at on the following step.
            if (_fadeElapsed >= _fadeDuration) {
                _current = _next;
                _next = Playhead{};
                _inTransition = false;
            }
        } else {
            EvaluateTransitions(fromCurrent);
        }
    } else if (!_inTransition) {
        // Frozen time: a trigger or bool still switches states, but nothing plays on.
        EvaluateTransitions(_current.time);
    }
    ApplyPose();
}

void Animator::Advance(Playhead& playhead, float deltaTime) const
{
    const AnimationClip* clip = ClipOf(playhead.state);
    const float length = clip ? clip->GetLength() : 1.0f;
    const float speed = std::max(_controller->GetStates()[static_cast<std::size_t>(playhead.state)].speed, 0.0f);
    // Seconds become a share of the clip: 0.5 s at state speed 2 on a 4 s clip adds 0.25. The time
    // is not wrapped here; Sample wraps it, while events and exit times need the loop count.
    playhead.time += static_cast<double>(deltaTime) * speed / length;
}

bool Animator::FireEvents(const Playhead& playhead, double from)
{
    const AnimationClip* clip = ClipOf(playhead.state);
    if (!clip || clip->GetEvents().empty()) return true;

    // Collect first: handlers may change the clip's events, or free the clip.
    const double to = playhead.time;
    const bool loop = clip->IsLooping();
    const int firstLoop = loop ? std::max(0, static_cast<int>(std::floor(from))) : 0;
    // A step from 0.5 to 100.5 would cover loops 0 to 100, but the limit stops it at loop 63 and
    // the events of later loops are dropped. A clip that does not loop has loop 0 alone.
    const int lastLoop = loop ? std::min(static_cast<int>(std::floor(to)), firstLoop + MaxEventLoopsPerStep - 1) : 0;
    std::vector<PendingEvent> pending;
    for (int k = firstLoop; k <= lastLoop; ++k) {
        for (const AnimationEvent& event : clip->GetEvents()) {
            const double at = k + static_cast<double>(event.normalizedTime);
            // The interval is open at the start and closed at the end, so an event on the border
            // of two steps fires once. Going from 0.75 to 1.25 in a looping clip, an event at 0 is
            // tested at 0.0 and 1.0 and fires for the second. The entered flag closes the start
            // for a state's first step.
            if ((at > from || (playhead.entered && at == from)) && at <= to)
                pending.push_back({event.functionName, event.intParameter});
        }
    }
    if (pending.empty()) return true;

    // The slot is held by a local shared pointer, so it can still be asked about the animator
    // after a handler has destroyed it.
    const std::shared_ptr<ObjectSlot> self = GetSlot();
    const std::uint64_t serial = _serial;
    for (const PendingEvent& event : pending) {
        Deliver(event);
        if (!self->object) return false;  // destroyed by a handler: touch nothing
        // Play, CrossFade and the resets raise _serial, and the rest of the pending events then
        // belong to a playback that has ended. Handlers that only set parameters do not stop the
        // step, so their values already count in this step's transitions.
        if (_serial != serial || !IsActiveAndEnabled() || !_controller) return false;
    }
    return true;
}

void Animator::Deliver(const PendingEvent& event)
{
    // Snapshot the receivers: a handler may add or destroy components, or the whole object.
    struct Receiver {
        std::shared_ptr<ObjectSlot> slot;
        AnimationEventReceiver* receiver;
    };
    std::vector<Receiver> receivers;
    for (const auto& component : GetGameObject()->GetAllComponents())
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(component.get()))
            receivers.push_back({component->GetSlot(), receiver});
    // The slot is checked right before each call, because an earlier receiver may have destroyed a
    // later one. Only locals are used in this loop, as the animator itself may be gone too.
    for (const Receiver& r : receivers)
        if (r.slot->object) r.receiver->OnAnimationEvent(event.functionName, event.intParameter);
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const
{
    const auto& definitions = _controller->GetParameters();
    // All conditions must hold. An empty list passes, which leaves the transition to its exit
    // time, or lets it fire at the first evaluation if it has none.
    for (const AnimatorCondition& c : transition.conditions) {
        if (c.parameter < 0 || static_cast<std::size_t>(c.parameter) >= _parameters.size()) return false;
        const ParameterValue& v = _parameters[static_cast<std::size_t>(c.parameter)];
        const bool isInt = definitions[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Int;
        // Only equality on ints uses the rounded threshold: with 2.6, Equals matches 3, while
        // Greater still compares with 2.6 and so also accepts 3.
        const int threshold = static_cast<int>(std::lround(c.threshold));
        bool holds = false;
        switch (c.mode) {
        case AnimatorConditionMode::If: holds = v.b; break;
        case AnimatorConditionMode::IfNot: holds = !v.b; break;
        case AnimatorConditionMode::Greater: holds = isInt ? v.i > c.threshold : v.f > c.threshold; break;
        case AnimatorConditionMode::Less: holds = isInt ? v.i < c.threshold : v.f < c.threshold; break;
        case AnimatorConditionMode::Equals: holds = isInt ? v.i == threshold : v.f == c.threshold; break;
        case AnimatorConditionMode::NotEqual: holds = isInt ? v.i != threshold : v.f != c.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& transition, double from) const
{
    const double exit = transition.exitTime;
    const AnimationClip* clip = ClipOf(_current.state);
    if (clip && clip->IsLooping() && exit < 1.0) {
        // The first point k + exit after `from` must lie within this step.
        const double k = std::floor(from - exit) + 1.0;
        return k + exit <= _current.time;
    }
    // Here the test stays true once passed, so conditions may come to hold later. An exit time of
    // 2.5 on a looping clip means after two and a half loops.
    return _current.time >= exit;
}

void Animator::EvaluateTransitions(double from)
{
    const auto& transitions = _controller->GetTransitions();
    // Any State transitions take precedence over the current state's own.
    for (int pass = 0; pass < 2; ++pass) {
        // The controller's order decides among equals: the first transition that passes is taken
        // and the search ends.
        for (const AnimatorTransition& t : transitions) {
            if (t.to < 0) continue;
            if (pass == 0) {
                if (t.from != AnimatorTransition::AnyState) continue;
                // Without this, an Any State transition on a bool that stays true would restart
                // its own destination again and again.
                if (!t.canTransitionToSelf && t.to == _current.state) continue;
            } else if (t.from != _current.state) {
                continue;
            }
            if (t.hasExitTime && !ExitTimeReached(t, from)) continue;
            if (!ConditionsHold(t)) continue;
            Fire(t);
            return;
        }
    }
}

void Animator::Fire(const AnimatorTransition& transition)
{
    const auto& definitions = _controller->GetParameters();
    // Only the triggers this transition tests are used up; others stay set, and bools keep their
    // value. ConditionsHold has already rejected indices out of range.
    for (const AnimatorCondition& c : transition.conditions)
        if (c.parameter >= 0 && definitions[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            _parameters[static_cast<std::size_t>(c.parameter)].b = false;

    // _serial is left alone, since this change comes from within the step and ApplyPose must still
    // run for it.
    const Playhead destination{transition.to, transition.offset, true};
    if (transition.duration <= 0) {
        _current = destination;
    } else {
        _next = destination;
        _inTransition = true;
        _fadeElapsed = 0;
        _fadeDuration = transition.duration;
    }
}

// ---------------------------------------------------------------- pose

void Animator::Sample(const Playhead& playhead, std::vector<Vector4>& pose) const
{
    // The pose must come in filled with rest values: channels this clip does not animate keep
    // them, and relative curves build on them.
    const std::size_t s = static_cast<std::size_t>(playhead.state);
    const AnimationClip* clip = _clips[s].get();
    if (!clip) return;
    const double t = playhead.time;
    // Time 2.25 in a looping clip samples at 0.25, which is second 1 of a 4 s clip. A clip that
    // does not loop holds its last moment from 1.0 on.
    const double cycle = clip->IsLooping() ? t - std::floor(t) : std::min(t, 1.0);
    const float seconds = static_cast<float>(cycle) * clip->GetLength();

    const auto& curves = clip->GetCurves();
    const std::vector<int>& bindings = _curveChannels[s];
    // Curves added to a private copy after binding wait for the next Rebind.
    const std::size_t count = std::min(curves.size(), bindings.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int channel = bindings[i];
        if (channel < 0) continue;
        const TransformCurve& curve = curves[i];
        Vector4& value = pose[static_cast<std::size_t>(channel)];
        // A relative curve offsets the value already in the channel: a rest scale of 2 and a curve
        // value of 1.5 give 3. If several curves of the clip share the channel they apply in
        // order, and an absolute one discards what came before.
        const bool relative = curve.GetSpace() == CurveSpace::Relative;
        switch (curve.GetProperty()) {
        case AnimatedProperty::LocalPosition: {
            const Vector3 v = curve.EvaluateVector(seconds);
            value = relative ? value + Vector4(v, 0.0f) : Vector4(v, 0.0f);
            break;
        }
        case AnimatedProperty::LocalScale: {
            const Vector3 v = curve.EvaluateVector(seconds);
            value = relative ? value * Vector4(v, 0.0f) : Vector4(v, 0.0f);
            break;
        }
        case AnimatedProperty::LocalEulerAngles:
        case AnimatedProperty::LocalRotation: {
            const Quaternion q = curve.EvaluateRotation(seconds);
            // The curve's rotation is on the right, so it turns about the axes of the rest
            // rotation, not those of the parent.
            value = ToVector4(relative ? ToQuaternion(value) * q : q);
            break;
        }
        }
    }
}

void Animator::ApplyPose()
{
    if (_channels.empty()) return;
    _poseA = _rest;
    Sample(_current, _poseA);
    if (_inTransition) {
        // Both poses start from rest, so a property animated by only one of the two states fades
        // to or from its rest value.
        _poseB = _rest;
        Sample(_next, _poseB);
        // With 0.1 s elapsed of 0.4 the weight is 0.25. Rotations need slerp, as mixing their
        // components would not turn at an even rate.
        const float w = _fadeDuration > 0 ? math::Clamp01(_fadeElapsed / _fadeDuration) : 1.0f;
        for (std::size_t i = 0; i < _channels.size(); ++i) {
            if (_channels[i].kind == ChannelKind::Rotation)
                _poseA[i] = ToVector4(glm::slerp(ToQuaternion(_poseA[i]), ToQuaternion(_poseB[i]), w));
            else
                _poseA[i] = glm::mix(_poseA[i], _poseB[i], w);
        }
    }
    WritePose(_poseA);
}

void Animator::WritePose(const std::vector<Vector4>& pose)
{
    // Unchanged values are not written, so a still transform keeps its version.
    for (std::size_t i = 0; i < _channels.size() && i < pose.size(); ++i) {
        GameObject* target = _channels[i].target.Get();
        // A bound object may be destroyed while the animator lives on; its channel stays, so the
        // indices in _curveChannels remain valid.
        if (!target) continue;
        Transform& t = target->GetTransform();
        const Vector4& v = pose[i];
        switch (_channels[i].kind) {
        case ChannelKind::Position:
            if (t.GetLocalPosition() != Vector3(v)) t.SetLocalPosition(Vector3(v));
            break;
        case ChannelKind::Rotation: {
            // Sampled and blended rotations can drift from unit length, so they are normalised
            // before being compared and written.
            const Quaternion q = glm::normalize(ToQuaternion(v));
            if (t.GetLocalRotation() != q) t.SetLocalRotation(q);
            break;
        }
        case ChannelKind::Scale:
            if (t.GetLocalScale() != Vector3(v)) t.SetLocalScale(Vector3(v));
            break;
        }
    }
}

}  // namespace engine
