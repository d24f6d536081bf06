/*
 * Runs tweens from creation to clean-up on one per-frame tick. A factory fills a slot and appends
 * its index to the running order; the tick then counts down the delay, captures start and end
 * values, advances loops and applies the eased value to a transform or setter. Ending a tween only
 * marks its slot dead and raises its generation, and a sweep at the end of the tick resets and
 * frees the slot. That split lets callbacks create or kill tweens while the tick is still walking
 * the order.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Frame times are floats summed into doubles: a tween of exactly 30 frames must end on the 30th.
constexpr double TimeEpsilon = 1e-6;

Vector4 FromQuat(const Quaternion& q)
{
    return {q.x, q.y, q.z, q.w};
}

Quaternion ToQuat(const Vector4& v)
{
    // The quaternion constructor takes w first, unlike the stored x, y, z, w order.
    return Quaternion(v.w, v.x, v.y, v.z);
}

Vector3 Xyz(const Vector4& v)
{
    return {v.x, v.y, v.z};
}

// Height above the straight line of `jumps` equal parabolic hops at eased progress p.
float JumpOffset(float p, int jumps, float height)
{
    // Exactly 0 at both ends, so a jump starts and lands on the line; an ease that overshoots past
    // 0 or 1 adds no height there either.
    if (p <= 0 || p >= 1) return 0;
    const float f = p * static_cast<float>(jumps);
    // g is the progress within one hop. With 2 jumps and height 3, p = 0.25 gives f = 0.5 and g =
    // 0.5, so 3 * 4 * 0.25 = 3, the top of the first hop; p = 0.5 gives g = 0, the landing between
    // hops.
    const float g = f - std::floor(f);
    return height * 4 * g * (1 - g);
}

}  // namespace

TweenManager::TweenManager(const Time& time) : _time(time) {}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Install(Engine& engine)
{
    TweenManager& manager = engine.GetContext().Emplace<TweenManager>(engine.GetTime());
    // The handler keeps a reference, so the manager must stay alive for as long as this phase can
    // run.
    engine.AddPhaseHandler(FramePhase::AfterUpdate, [&manager] { manager.Tick(); });
    return manager;
}

// ---------------------------------------------------------------- factories

Tween TweenManager::Create(Kind kind, const Object* target, Transform* transform, const Vector4& value,
                           float duration)
{
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    // A slot is either new or was reset by Compact, so the fields not set here hold their
    // defaults; only the generation carries over.
    TweenData& t = _slots[index];
    t.alive = true;
    t.kind = kind;
    t.value = value;
    t.duration = duration;
    t.transform = transform;
    t.hasTarget = target != nullptr;
    // Sharing the slot object lets TargetAlive look at its object pointer without touching the
    // target itself.
    if (target) t.target = target->GetSlot();
    _order.push_back(index);
    ++_activeCount;
    return Tween(this, index, t.generation);
}

Tween TweenManager::Create(Kind kind, Transform& transform, const Vector4& value, float duration)
{
    return Create(kind, &transform.GetGameObject(), &transform, value, duration);
}

Tween TweenManager::Move(Transform& transform, const Vector3& to, float duration)
{
    return Create(Kind::Position, transform, Vector4(to, 0), duration);
}

Tween TweenManager::LocalMove(Transform& transform, const Vector3& to, float duration)
{
    return Create(Kind::LocalPosition, transform, Vector4(to, 0), duration);
}

Tween TweenManager::Jump(Transform& transform, const Vector3& to, float height, int jumps, float duration)
{
    Tween tween = Move(transform, to, duration);
    TweenData& t = _slots[tween._index];
    // At least one hop, because Apply takes 0 jumps to mean a plain move.
    t.jumps = std::max(jumps, 1);
    t.jumpHeight = height;
    return tween;
}

Tween TweenManager::LocalJump(Transform& transform, const Vector3& to, float height, int jumps, float duration)
{
    Tween tween = LocalMove(transform, to, duration);
    TweenData& t = _slots[tween._index];
    t.jumps = std::max(jumps, 1);
    t.jumpHeight = height;
    return tween;
}

Tween TweenManager::Scale(Transform& transform, const Vector3& to, float duration)
{
    return Create(Kind::Scale, transform, Vector4(to, 0), duration);
}

Tween TweenManager::Rotate(Transform& transform, const Vector3& eulerDegrees, float duration, RotateMode mode)
{
    Tween tween = Create(Kind::Rotation, transform, Vector4(eulerDegrees, 0), duration);
    _slots[tween._index].rotateMode = mode;
    return tween;
}

Tween TweenManager::LocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration, RotateMode mode)
{
    Tween tween = Create(Kind::LocalRotation, transform, Vector4(eulerDegrees, 0), duration);
    _slots[tween._index].rotateMode = mode;
    return tween;
}

Tween TweenManager::FloatTo(const Object* target, float from, float to, float duration,
                            std::function<void(float)> setter)
{
    Tween tween = Create(Kind::Custom, target, nullptr, Vector4(to, 0, 0, 0), duration);
    TweenData& t = _slots[tween._index];
    // The start is known already, so Capture takes it from here and needs no getter.
    t.hasFrom = true;
    t.from = Vector4(from, 0, 0, 0);
    t.set = [setter = std::move(setter)](const Vector4& v) { setter(v.x); };
    return tween;
}

Tween TweenManager::VectorTo(const Object* target, std::function<Vector3()> getter,
                             std::function<void(const Vector3&)> setter, const Vector3& to, float duration)
{
    Tween tween = Create(Kind::Custom, target, nullptr, Vector4(to, 0), duration);
    TweenData& t = _slots[tween._index];
    t.get = [getter = std::move(getter)] { return Vector4(getter(), 0); };
    t.set = [setter = std::move(setter)](const Vector4& v) { setter(Xyz(v)); };
    return tween;
}

Tween TweenManager::ColorTo(const Object* target, std::function<Color()> getter,
                            std::function<void(const Color&)> setter, const Color& to, float duration)
{
    Tween tween = Create(Kind::Custom, target, nullptr, to.ToVector4(), duration);
    TweenData& t = _slots[tween._index];
    t.get = [getter = std::move(getter)] { return getter().ToVector4(); };
    t.set = [setter = std::move(setter)](const Vector4& v) { setter(Color(v.x, v.y, v.z, v.w)); };
    return tween;
}

// ---------------------------------------------------------------- handles

TweenManager::TweenData* TweenManager::Resolve(const Tween& tween)
{
    return const_cast<TweenData*>(std::as_const(*this).Resolve(tween));
}

const TweenManager::TweenData* TweenManager::Resolve(const Tween& tween) const
{
    // The manager is compared first so that another manager's handle never indexes these slots.
    if (tween._manager != this || tween._index >= _slots.size()) return nullptr;
    const TweenData& t = _slots[tween._index];
    return t.alive && t.generation == tween._generation ? &t : nullptr;
}

int TweenManager::KillAll(const Object& target, bool complete)
{
    const ObjectSlot* slot = target.GetSlot().get();
    int killed = 0;
    // A completion callback may create tweens of the same target; only those present now die.
    const std::size_t count = _order.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenData& t = _slots[_order[i]];
        // Tweens already ended, perhaps by an earlier callback in this loop, are skipped and not
        // counted. Indexing stays valid because _order only shrinks in Compact, which Tick runs.
        if (t.alive && t.target.get() == slot) {
            Kill(t, complete);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::Kill(TweenData& t, bool complete)
{
    if (!t.alive) return;
    // With the target gone there is nothing to write to, so completion falls back to a plain stop
    // without OnComplete.
    complete = complete && TargetAlive(t);
    if (complete) {
        // A tween killed while still in its delay has no start or end values yet.
        if (!t.started) Capture(t);
        // An endless tween finishes the loop it is in; a finite one is stepped to its last loop,
        // so that an Incremental tween ends at its full accumulated value.
        const int last = t.loops < 0 ? t.loop : t.loops - 1;
        while (t.loop < last) StartNextLoop(t);
        // Loops count from 0, so a Yoyo of 2 plays ends on loop 1, backwards, at its start value.
        const bool backwards = t.loopType == LoopType::Yoyo && t.loop % 2 == 1;
        Apply(t, backwards ? 0.0f : 1.0f);
    }
    Retire(t);
    if (complete && t.onComplete) {
        std::function<void()> callback = std::move(t.onComplete);
        callback();
    }
}

void TweenManager::Retire(TweenData& t)
{
    // Before any completion callback: inside it the handle is already stale. The slot is reused only
    // after Compact, so a running update never meets a recycled tween.
    t.alive = false;
    ++t.generation;
    --_activeCount;
    _hasDead = true;
}

// ---------------------------------------------------------------- update

void TweenManager::Tick()
{
    const float dt = _time.GetDeltaTime();
    const float unscaledDt = _time.GetUnscaledDeltaTime();
    // By index and to the current end: tweens created by callbacks start in this same update.
    for (std::size_t i = 0; i < _order.size(); ++i) {
        // The reference survives tweens created by callbacks: appending to a deque does not move
        // existing elements. _order is a vector and may reallocate, hence the index.
        TweenData& t = _slots[_order[i]];
        if (!t.alive) continue;
        // Tested before the pause check, so a paused tween is also removed once its target is
        // gone.
        if (!TargetAlive(t)) {
            Kill(t, false);
            continue;
        }
        if (t.paused) continue;
        float step = t.unscaled ? unscaledDt : dt;
        // A tween paused since creation stays fresh, so its first update after Play still advances
        // no time.
        if (t.fresh) {
            t.fresh = false;
            step = 0;
        }
        Advance(t, step);
    }
    Compact();
}

void TweenManager::Advance(TweenData& t, float dt)
{
    double step = dt;
    if (t.delay > 0) {
        t.delay -= step;
        if (t.delay > TimeEpsilon) return;
        // Time left over from the delay goes into the first loop: a delay of 0.05 and a step of
        // 0.08 leave 0.03.
        step = std::max(-t.delay, 0.0);
        t.delay = 0;
    }
    if (!t.started) Capture(t);
    // Ends at once for any loop count, which also keeps the division by duration below away from
    // zero. OnUpdate is not called on this path.
    if (t.duration <= 0) {
        Kill(t, true);
        return;
    }
    t.elapsed += step;
    const bool endless = t.loops < 0;
    const int last = t.loops - 1;
    // One long step may cross several loops. With duration 0.5, 3 loops and elapsed 1.2, this
    // leaves 0.7 in loop 1, then 0.2 in loop 2. The last loop of a finite tween is not wrapped, so
    // its elapsed time can reach the duration and mark it finished.
    while (t.elapsed + TimeEpsilon >= t.duration && (endless || t.loop < last)) {
        // The epsilon can end a loop slightly early, which would otherwise leave a tiny negative
        // time.
        t.elapsed = std::max(t.elapsed - t.duration, 0.0);
        StartNextLoop(t);
    }
    const bool backwards = t.loopType == LoopType::Yoyo && t.loop % 2 == 1;
    const bool finished = !endless && t.elapsed + TimeEpsilon >= t.duration;
    float p;
    if (finished) {
        // The exact end is used instead of the ease, so no rounding remains in the final value.
        p = backwards ? 0.0f : 1.0f;
    } else {
        const auto linear = static_cast<float>(t.elapsed / t.duration);
        // Feeding the ease 1 - linear retraces the forward curve: a quarter into a backward loop
        // shows the value from three quarters into a forward one.
        p = EvaluateEase(t.ease, backwards ? 1 - linear : linear);
    }
    Apply(t, p);
    if (t.onUpdate) t.onUpdate();
    if (finished && t.alive) {  // OnUpdate may have killed it
        Retire(t);
        if (t.onComplete) {
            // Moved to a local because the tween is already retired: the callback runs from its
            // own storage and the slot keeps nothing to call again.
            std::function<void()> callback = std::move(t.onComplete);
            callback();
        }
    }
}

Vector4 TweenManager::Current(const TweenData& t) const
{
    if (t.kind == Kind::Custom) return t.get ? t.get() : t.from;
    const Transform& tr = *t.transform;
    switch (t.kind) {
    case Kind::Position: return Vector4(tr.GetPosition(), 0);
    case Kind::LocalPosition: return Vector4(tr.GetLocalPosition(), 0);
    case Kind::Scale: return Vector4(tr.GetLocalScale(), 0);
    case Kind::Rotation: return FromQuat(tr.GetRotation());
    case Kind::LocalRotation: return FromQuat(tr.GetLocalRotation());
    case Kind::Custom: break;
    }
    return t.from;
}

// Fixes the start and end values once, just before the first value is applied. What from and to
// hold depends on the kind: plain vectors, quaternions, or Euler angles for FastBeyond360.
void TweenManager::Capture(TweenData& t)
{
    t.started = true;
    if (t.kind == Kind::Custom && t.hasFrom) {
        // For a float from 2 with value 3, relative ends at 5 and absolute at 3.
        t.to = t.relative ? t.from + t.value : t.value;
        return;
    }
    const Vector4 current = Current(t);
    if (t.kind != Kind::Rotation && t.kind != Kind::LocalRotation) {
        t.from = current;
        t.to = t.relative ? current + t.value : t.value;
        return;
    }
    const Quaternion q = ToQuat(current);
    switch (t.rotateMode) {
    case RotateMode::Fast: {
        // A relative turn adds to the current Euler angles before conversion; the result is a
        // single target orientation, so whole extra turns are lost.
        const Vector3 euler = Xyz(t.value) + (t.relative ? math::ToEuler(q) : Vector3(0));
        t.from = current;
        t.to = FromQuat(math::FromEuler(euler));
        break;
    }
    case RotateMode::FastBeyond360: {
        // Kept as angles rather than quaternions, because a quaternion cannot tell 360 degrees
        // from 0.
        const Vector3 start = math::ToEuler(q);
        t.from = Vector4(start, 0);
        t.to = Vector4(Xyz(t.value) + (t.relative ? start : Vector3(0)), 0);
        break;
    }
    case RotateMode::WorldAxisAdd:
    // These modes leave `to` unused: RotationAt builds the turn from `value`, so the relative flag
    // has no effect on them.
    case RotateMode::LocalAxisAdd: t.from = current; break;
    }
}

void TweenManager::StartNextLoop(TweenData& t)
{
    ++t.loop;
    // Restart and Yoyo reuse the same endpoints; only the loop index changes.
    if (t.loopType != LoopType::Incremental) return;
    const bool rotation = t.kind == Kind::Rotation || t.kind == Kind::LocalRotation;
    if (rotation && t.rotateMode == RotateMode::Fast) {
        const Quaternion from = ToQuat(t.from), to = ToQuat(t.to);
        // The change is taken in the start's own frame and appended to the end, so a turn from 0
        // to 90 degrees about one axis is followed by 90 to 180.
        const Quaternion change = glm::inverse(from) * to;
        t.from = t.to;
        t.to = FromQuat(to * change);
    } else if (rotation && t.rotateMode != RotateMode::FastBeyond360) {
        // The next loop starts where this one ends, and `value` is added again from there.
        t.from = FromQuat(RotationAt(t, 1));
    } else {
        // A loop from 2 to 5 is followed by one from 5 to 8. FastBeyond360 comes here too, since
        // its endpoints are plain angles.
        const Vector4 change = t.to - t.from;
        t.from = t.to;
        t.to += change;
    }
}

Quaternion TweenManager::RotationAt(const TweenData& t, float p) const
{
    switch (t.rotateMode) {
    case RotateMode::Fast: return glm::slerp(ToQuat(t.from), ToQuat(t.to), p);
    case RotateMode::FastBeyond360: return math::FromEuler(Xyz(glm::mix(t.from, t.to, p)));
    // The angles are scaled by p before conversion, so 720 degrees at p = 0.25 is a 180 degree
    // turn. Multiplying on the left turns about the outer axes, on the right about the object's
    // own.
    case RotateMode::WorldAxisAdd: return math::FromEuler(Xyz(t.value) * p) * ToQuat(t.from);
    case RotateMode::LocalAxisAdd: return ToQuat(t.from) * math::FromEuler(Xyz(t.value) * p);
    }
    return ToQuat(t.from);
}

void TweenManager::Apply(TweenData& t, float p)
{
    if (t.kind == Kind::Custom) {
        if (t.set) t.set(glm::mix(t.from, t.to, p));
        return;
    }
    Transform& tr = *t.transform;
    switch (t.kind) {
    case Kind::Position:
    case Kind::LocalPosition: {
        Vector3 v = glm::mix(Xyz(t.from), Xyz(t.to), p);
        // The hop is added after the blend, so it rides on the straight path and follows the same
        // eased progress.
        if (t.jumps > 0) v.y += JumpOffset(p, t.jumps, t.jumpHeight);
        if (t.kind == Kind::Position)
            tr.SetPosition(v);
        else
            tr.SetLocalPosition(v);
        break;
    }
    case Kind::Scale: tr.SetLocalScale(glm::mix(Xyz(t.from), Xyz(t.to), p)); break;
    case Kind::Rotation: tr.SetRotation(RotationAt(t, p)); break;
    case Kind::LocalRotation: tr.SetLocalRotation(RotationAt(t, p)); break;
    case Kind::Custom: break;
    }
}

void TweenManager::Compact()
{
    if (!_hasDead) return;
    _hasDead = false;
    // The stable partition keeps the survivors in creation order, which decides the tween that
    // writes last when two share a property.
    const auto dead = std::stable_partition(_order.begin(), _order.end(),
                                            [this](std::uint32_t index) { return _slots[index].alive; });
    // Copied out first, because the erase below removes these indices from _order.
    const std::vector<std::uint32_t> freed(dead, _order.end());
    _order.erase(dead, _order.end());
    for (std::uint32_t index : freed) {
        // Drop the callbacks and the target now; the generation stays so old handles stay stale.
        TweenData& t = _slots[index];
        TweenData cleared;
        cleared.generation = t.generation;
        t = std::move(cleared);
        _free.push_back(index);
    }
}

}  // namespace engine
