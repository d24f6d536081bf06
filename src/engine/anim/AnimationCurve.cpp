/*
 * Stores a curve's keys as four-component values in one sorted list and samples them. Both
 * evaluators return early on an empty list, then let Locate pick the neighbouring keys and an
 * eased weight to blend by.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

TransformCurve::TransformCurve(std::string path, AnimatedProperty property, CurveInterpolation interpolation,
                               CurveSpace space)
    : _path(std::move(path)), _property(property), _interpolation(interpolation), _space(space)
{
}

TransformCurve& TransformCurve::AddKey(float time, const Vector3& value)
{
    return Insert(time, Vector4(value, 0.0f));
}

TransformCurve& TransformCurve::AddKey(float time, const Quaternion& value)
{
    return Insert(time, Vector4(value.x, value.y, value.z, value.w));
}

TransformCurve& TransformCurve::Insert(float time, const Vector4& value)
{
    auto at = std::lower_bound(_keys.begin(), _keys.end(), time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // The match is exact, so times differing by a rounding error stay separate keys. Equal times
    // never coexist, which keeps Locate's divisor above zero.
    if (at != _keys.end() && at->time == time)
        at->value = value;
    else
        _keys.insert(at, Keyframe{time, value});
    return *this;
}

TransformCurve::Segment TransformCurve::Locate(float time) const
{
    // front() needs at least one key, which both evaluators check first. Past these two exits, a
    // key exists on either side of the time.
    if (time <= _keys.front().time) return {&_keys.front(), &_keys.front(), 0.0f};
    if (time >= _keys.back().time) return {&_keys.back(), &_keys.back(), 0.0f};
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe* b = &*next;
    const Keyframe* a = b - 1;
    // Keys at 1 s and 3 s sampled at 1.5 s give 0.25, which Smooth eases to 0.0625 * 2.5 =
    // 0.15625.
    float t = (time - a->time) / (b->time - a->time);
    switch (_interpolation) {
    case CurveInterpolation::Linear: break;
    case CurveInterpolation::Smooth: t = t * t * (3.0f - 2.0f * t); break;
    case CurveInterpolation::Step: t = 0.0f; break;
    }
    return {a, b, t};
}

Vector3 TransformCurve::EvaluateVector(float time) const
{
    if (_keys.empty()) return Vector3(0.0f);
    const Segment s = Locate(time);
    return Vector3(glm::mix(s.a->value, s.b->value, s.t));
}

Quaternion TransformCurve::EvaluateRotation(float time) const
{
    if (_keys.empty()) return Quaternion(1, 0, 0, 0);
    const Segment s = Locate(time);
    if (_property == AnimatedProperty::LocalEulerAngles)
        return math::FromEuler(Vector3(glm::mix(s.a->value, s.b->value, s.t)));
    // The constructor takes w first, while keys hold it last.
    const Quaternion a(s.a->value.w, s.a->value.x, s.a->value.y, s.a->value.z);
    const Quaternion b(s.b->value.w, s.b->value.x, s.b->value.y, s.b->value.z);
    return s.t == 0.0f ? a : glm::slerp(a, b, s.t);
}

}  // namespace engine
