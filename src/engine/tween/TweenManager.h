#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

class Engine;
class Time;
class Transform;

// How a rotation tween turns. Euler angles are in degrees, in the engine's order (Math.h).
enum class RotateMode {
    Fast,           // the shortest way to the target rotation (never more than 180 degrees)
    FastBeyond360,  // the Euler angles run from the current ones to the target: 360 is a full turn
    WorldAxisAdd,   // the angles are added about the axes of the tweened space (world for Rotate,
                    // the parent's for LocalRotate), so 720 spins twice
    LocalAxisAdd,   // the angles are added about the object's own axes
};

// Animates values over time: moves, jumps, scales and rotations of transforms, and floats,
// vectors and colours through setter callbacks. Updated once per frame after Update
// (FramePhase::AfterUpdate), on game time unless a tween asks for unscaled time.
//
// Contract:
// - Every tween has a target object: the transform's GameObject, or the object passed to the
//   callback forms (which may be null for a tween of no object). A tween whose target has been
//   destroyed stops at the next update, applying nothing and calling nothing.
// - A tween counts its time from the frame it is created in: that frame's update advances it by
//   nothing, each later update by the frame time (game time, or unscaled with SetUpdate(true)). Its
//   start value is read when its delay ends (at once without a delay), so a tween created in frame
//   N without a delay shows its start value in frame N and its end value duration seconds later.
// - A tween's value is set every update, so a later tween of the same property wins while both run.
//   KillAll(target) stops all tweens of one object.
// - Callbacks may create and kill tweens. A tween created in a callback during the update takes its
//   start value in that same update, so a chain started from OnComplete continues without a gap.
// - Only running tweens cost anything; a frame without tweens costs nothing per object.
class TweenManager final : public Subsystem {
public:
    explicit TweenManager(const Time& time);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Adds the manager to the engine's context and updates it in FramePhase::AfterUpdate.
    static TweenManager& Install(Engine& engine);

    Tween Move(Transform& transform, const Vector3& to, float duration);
    Tween LocalMove(Transform& transform, const Vector3& to, float duration);
    // Arcs from the start to `to`: `jumps` parabolic hops of `height` above the straight line
    // (along world up, or the parent's up for LocalJump), the whole path following the ease.
    Tween Jump(Transform& transform, const Vector3& to, float height, int jumps, float duration);
    Tween LocalJump(Transform& transform, const Vector3& to, float height, int jumps, float duration);
    Tween Scale(Transform& transform, const Vector3& to, float duration);  // local scale
    Tween Scale(Transform& transform, float to, float duration) { return Scale(transform, Vector3(to), duration); }
    Tween Rotate(Transform& transform, const Vector3& eulerDegrees, float duration,
                 RotateMode mode = RotateMode::Fast);
    Tween LocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration,
                      RotateMode mode = RotateMode::Fast);

    // `target` is the object the value belongs to (the tween stops when it is destroyed); null for none.
    Tween FloatTo(const Object* target, float from, float to, float duration, std::function<void(float)> setter);
    Tween VectorTo(const Object* target, std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                   const Vector3& to, float duration);
    Tween ColorTo(const Object* target, std::function<Color()> getter, std::function<void(const Color&)> setter,
                  const Color& to, float duration);

    // Kills every tween whose target is `target`; returns how many.
    int KillAll(const Object& target, bool complete = false);
    std::size_t GetActiveCount() const { return _activeCount; }

    // One update: FramePhase::AfterUpdate calls it.
    void Tick();

private:
    friend class Tween;

    enum class Kind : std::uint8_t { Position, LocalPosition, Scale, Rotation, LocalRotation, Custom };

    struct TweenData {
        std::uint32_t generation = 0;
        bool alive = false;
        bool paused = false;
        bool fresh = true;     // not yet updated: its first update advances no time
        bool started = false;  // start values captured
        bool relative = false;
        bool unscaled = false;
        bool hasTarget = false;
        bool hasFrom = false;  // `from` given by the factory rather than read at start
        Kind kind = Kind::Custom;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        RotateMode rotateMode = RotateMode::Fast;
        int loops = 1;
        int loop = 0;  // index of the loop being played
        int jumps = 0;
        float jumpHeight = 0;
        float duration = 0;
        double delay = 0;    // seconds left before the first loop
        double elapsed = 0;  // seconds into the current loop
        Vector4 value{0};   // as given: the end, or an offset (relative, axis-add rotations)
        Vector4 from{0};    // captured at start; quaternions as (x, y, z, w)
        Vector4 to{0};
        std::shared_ptr<ObjectSlot> target;
        Transform* transform = nullptr;  // valid while target->object is set
        std::function<Vector4()> get;
        std::function<void(const Vector4&)> set;
        std::function<void()> onComplete;
        std::function<void()> onUpdate;
    };

    Tween Create(Kind kind, const Object* target, Transform* transform, const Vector4& value, float duration);
    Tween Create(Kind kind, Transform& transform, const Vector4& value, float duration);
    TweenData* Resolve(const Tween& tween);
    const TweenData* Resolve(const Tween& tween) const;
    bool TargetAlive(const TweenData& t) const { return !t.hasTarget || t.target->object; }

    void Kill(TweenData& t, bool complete);
    void Retire(TweenData& t);
    void Advance(TweenData& t, float dt);
    void Capture(TweenData& t);
    void StartNextLoop(TweenData& t);
    void Apply(TweenData& t, float p);
    Vector4 Current(const TweenData& t) const;
    Quaternion RotationAt(const TweenData& t, float p) const;
    void Compact();

    const Time& _time;
    std::deque<TweenData> _slots;      // stable addresses: callbacks may create tweens mid-update
    std::vector<std::uint32_t> _free;  // slots to reuse, filled only between updates
    std::vector<std::uint32_t> _order;  // running slots in creation order
    std::size_t _activeCount = 0;
    bool _hasDead = false;
};

}  // namespace engine
