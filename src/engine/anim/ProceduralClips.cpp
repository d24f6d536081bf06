/*
 * Builds animation clips in code from small tables of keys. Each builder creates a clip with Make,
 * adds its curves with Add, may attach an event, and returns the clip still open to changes. Key
 * times are fractions of the length, so one table serves any duration. Looping clips begin and end
 * on the same value, which avoids a jump at the wrap, while clips that hold their end finish away
 * from rest.
 */
#include "engine/anim/ProceduralClips.h"

#include <initializer_list>

namespace engine::clips {

namespace {

struct Key {
    // Runs from 0 to 1, and the tables list keys in rising order. Times passed in, such as an
    // impact or release time, should lie strictly between 0 and 1 to keep that order.
    float at;  // normalised time
    Vector3 value;
};

// One relative curve from normalised keys. Rotations are Euler angles; scales are factors.
void Add(AnimationClip& clip, const std::string& path, AnimatedProperty property, std::initializer_list<Key> keys,
         CurveInterpolation interpolation = CurveInterpolation::Smooth)
{
    if (path.empty()) return;
    TransformCurve& curve = clip.AddCurve(path, property, interpolation, CurveSpace::Relative);
    // Turns the fraction into seconds: a key at 0.25 in a clip of 0.6 s lands at 0.15 s.
    for (const Key& k : keys) curve.AddKey(k.at * clip.GetLength(), k.value);
}

std::shared_ptr<AnimationClip> Make(const char* name, float length, bool loop)
{
    return std::make_shared<AnimationClip>(name, length, loop);
}

// Zero is the rest value for offsets and angles, One for scale factors. A Zero scale would
// collapse the part.
constexpr Vector3 Zero{0, 0, 0};
constexpr Vector3 One{1, 1, 1};

}  // namespace

std::shared_ptr<AnimationClip> IdleBob(const std::string& body, float height, float period)
{
    auto clip = Make("Idle", period, true);
    Add(*clip, body, AnimatedProperty::LocalPosition, {{0, Zero}, {0.5f, {0, height, 0}}, {1, Zero}});
    // Narrows by 2% as it stretches by 3%, so the volume stays about the same (0.98 * 1.03 * 0.98
    // = 0.989).
    Add(*clip, body, AnimatedProperty::LocalScale, {{0, One}, {0.5f, {0.98f, 1.03f, 0.98f}}, {1, One}});
    return clip;
}

std::shared_ptr<AnimationClip> WalkWaddle(const std::string& body, const std::string& leftLeg,
                                          const std::string& rightLeg, float rollDegrees, float swingDegrees,
                                          float period)
{
    auto clip = Make("Walk", period, true);
    // A wider roll also bobs higher: the default 8 degrees gives 0.03 + 0.016 = 0.046 m.
    const float bob = 0.03f + rollDegrees * 0.002f;
    Add(*clip, body, AnimatedProperty::LocalEulerAngles,
        {{0, Zero}, {0.25f, {0, 0, rollDegrees}}, {0.5f, Zero}, {0.75f, {0, 0, -rollDegrees}}, {1, Zero}});
    // The body rises at both extremes of the roll and is back at rest height when upright, hence
    // two bobs for one roll cycle.
    Add(*clip, body, AnimatedProperty::LocalPosition,
        {{0, Zero}, {0.25f, {0, bob, 0}}, {0.5f, Zero}, {0.75f, {0, bob, 0}}, {1, Zero}});
    // The legs share key times with the roll. At a quarter of the period the left is at +25
    // degrees and the right at -25, and at three quarters they have swapped.
    const Vector3 forward{swingDegrees, 0, 0};
    Add(*clip, leftLeg, AnimatedProperty::LocalEulerAngles,
        {{0, Zero}, {0.25f, forward}, {0.5f, Zero}, {0.75f, -forward}, {1, Zero}});
    Add(*clip, rightLeg, AnimatedProperty::LocalEulerAngles,
        {{0, Zero}, {0.25f, -forward}, {0.5f, Zero}, {0.75f, forward}, {1, Zero}});
    return clip;
}

std::shared_ptr<AnimationClip> AttackLunge(const std::string& body, float distance, float length, float impactTime,
                                           std::string impactEvent)
{
    auto clip = Make("Attack", length, false);
    // With the defaults the wind-up peaks at 0.25 (0.15 s), 0.09 m back, and the lunge at 0.5 (0.3
    // s), 0.3 m forward. The lean below uses the same times so that both peak together.
    const float windUp = impactTime * 0.5f;
    Add(*clip, body, AnimatedProperty::LocalPosition,
        {{0, Zero}, {windUp, {0, 0, -distance * 0.3f}}, {impactTime, {0, 0, distance}}, {1, Zero}});
    Add(*clip, body, AnimatedProperty::LocalEulerAngles,
        {{0, Zero}, {windUp, {-10, 0, 0}}, {impactTime, {20, 0, 0}}, {1, Zero}});
    if (!impactEvent.empty()) clip->AddEvent(impactTime, std::move(impactEvent));
    return clip;
}

std::shared_ptr<AnimationClip> HitFlinch(const std::string& body, float distance, float tiltDegrees, float length)
{
    auto clip = Make("Hit", length, false);
    // The jerk is quick and the recovery slow: with 0.35 s in all, 0.07 s out and 0.28 s back.
    Add(*clip, body, AnimatedProperty::LocalPosition, {{0, Zero}, {0.2f, {0, 0, -distance}}, {1, Zero}});
    Add(*clip, body, AnimatedProperty::LocalEulerAngles, {{0, Zero}, {0.2f, {-tiltDegrees, 0, 0}}, {1, Zero}});
    Add(*clip, body, AnimatedProperty::LocalScale, {{0, One}, {0.2f, {1.08f, 0.9f, 1.08f}}, {1, One}});
    return clip;
}

std::shared_ptr<AnimationClip> DieFallOver(const std::string& body, float length, float drop)
{
    auto clip = Make("Die", length, false);
    // Tips 8 degrees the other way before falling to 90. The last key isn't Zero, so the body ends
    // lying down.
    Add(*clip, body, AnimatedProperty::LocalEulerAngles, {{0, Zero}, {0.15f, {0, 0, -8}}, {1, {0, 0, 90}}});
    // The second Zero key holds the height until 0.6, so the sinking happens only in the last part
    // of the fall.
    Add(*clip, body, AnimatedProperty::LocalPosition, {{0, Zero}, {0.6f, Zero}, {1, {0, -drop, 0}}});
    return clip;
}

std::shared_ptr<AnimationClip> CheerJump(const std::string& body, float height, float period)
{
    auto clip = Make("Cheer", period, true);
    // The crouch dips 15% of the jump height, 0.0525 m by default. The body is down at 0.85, and
    // the squash below peaks at 0.9, just after landing.
    Add(*clip, body, AnimatedProperty::LocalPosition,
        {{0, Zero}, {0.15f, {0, -height * 0.15f, 0}}, {0.5f, {0, height, 0}}, {0.85f, Zero}, {1, Zero}});
    Add(*clip, body, AnimatedProperty::LocalScale,
        {{0, One}, {0.15f, {1.1f, 0.85f, 1.1f}}, {0.5f, {0.95f, 1.08f, 0.95f}}, {0.9f, {1.08f, 0.9f, 1.08f}}, {1, One}});
    return clip;
}

std::shared_ptr<AnimationClip> ThrowArmSwing(const std::string& arm, float swingDegrees, float length,
                                             float releaseTime, std::string releaseEvent)
{
    auto clip = Make("Throw", length, false);
    // The later keys are derived from releaseTime so that they stay in order. The defaults give
    // -60 degrees at 0.33, 48 at 0.55, a follow-through to 60 at 0.73 (0.55 + 0.45 * 0.4), then
    // rest.
    Add(*clip, arm, AnimatedProperty::LocalEulerAngles,
        {{0, Zero},
         {releaseTime * 0.6f, {-swingDegrees * 0.5f, 0, 0}},
         {releaseTime, {swingDegrees * 0.4f, 0, 0}},
         {releaseTime + (1 - releaseTime) * 0.4f, {swingDegrees * 0.5f, 0, 0}},
         {1, Zero}});
    if (!releaseEvent.empty()) clip->AddEvent(releaseTime, std::move(releaseEvent));
    return clip;
}

std::shared_ptr<AnimationClip> ArmRaise(const std::string& arm, float pitchDegrees, float length)
{
    auto clip = Make("Aim", length, false);
    Add(*clip, arm, AnimatedProperty::LocalEulerAngles, {{0, Zero}, {1, {pitchDegrees, 0, 0}}});
    return clip;
}

std::shared_ptr<AnimationClip> OpenBurst(const std::string& shell, float wobbleDegrees, float length, float burstTime,
                                         std::string burstEvent)
{
    auto clip = Make("Open", length, false);
    const float w = wobbleDegrees;
    const float b = burstTime;
    // The gaps between keys shrink from 0.2 to 0.1 of the burst time while the swing grows from
    // half to full, so the wobble speeds up. It is back at Zero exactly at the burst.
    Add(*clip, shell, AnimatedProperty::LocalEulerAngles,
        {{0, Zero},
         {b * 0.2f, {0, 0, w * 0.5f}},
         {b * 0.4f, {0, 0, -w * 0.7f}},
         {b * 0.55f, {0, 0, w}},
         {b * 0.7f, {0, 0, -w}},
         {b * 0.8f, {0, 0, w}},
         {b * 0.9f, {0, 0, -w}},
         {b, Zero}});
    // Squashes shortly before the burst, then swells to 1.3 at it. The equal last key holds that
    // size to the end.
    Add(*clip, shell, AnimatedProperty::LocalScale,
        {{0, One}, {b * 0.85f, {1.05f, 0.92f, 1.05f}}, {b, {1.3f, 1.3f, 1.3f}}, {1, {1.3f, 1.3f, 1.3f}}});
    if (!burstEvent.empty()) clip->AddEvent(burstTime, std::move(burstEvent));
    return clip;
}

}  // namespace engine::clips
