#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// What a curve drives on its target. All values are local, relative to the target's parent.
enum class AnimatedProperty {
    LocalPosition,     // metres
    LocalEulerAngles,  // degrees, interpolated angle by angle (0 -> 360 is a whole turn); Z, X, Y order
    LocalRotation,     // quaternion, interpolated on the sphere
    LocalScale,
};

enum class CurveInterpolation {
    Linear,
    Smooth,  // eases out of and into every key (zero slope at the keys)
    Step,    // holds each key's value until the next key
};

// How a sampled value meets the target's rest pose (its local pose when the animator first bound it).
enum class CurveSpace {
    Absolute,  // the value replaces the rest value
    Relative,  // an offset from the rest pose: positions add, rotations turn after it, scales multiply
};

struct Keyframe {
    float time = 0;        // seconds from the start of the clip
    Vector4 value{0.0f};   // x, y, z for vectors and angles; x, y, z, w for quaternions
};

// The key frames of one property of one transform under the animated object. Relative curves let one
// clip serve every model whatever its proportions: "bob the body 5 cm" rather than "put it at 0.85 m".
class TransformCurve {
public:
    TransformCurve(std::string path, AnimatedProperty property,
                   CurveInterpolation interpolation = CurveInterpolation::Linear,
                   CurveSpace space = CurveSpace::Absolute);

    // Names of children from the animated object, "Body/ArmL"; empty for the object itself.
    const std::string& GetPath() const { return _path; }
    AnimatedProperty GetProperty() const { return _property; }
    CurveInterpolation GetInterpolation() const { return _interpolation; }
    CurveSpace GetSpace() const { return _space; }

    // Keys stay sorted by time; a key at the time of an existing one replaces it.
    TransformCurve& AddKey(float time, const Vector3& value);
    TransformCurve& AddKey(float time, const Quaternion& value);
    const std::vector<Keyframe>& GetKeys() const { return _keys; }

    // The value at `time` seconds; before the first key the first value, after the last the last.
    // A curve without keys answers zero (the animator never binds one).
    Vector3 EvaluateVector(float time) const;
    Quaternion EvaluateRotation(float time) const;  // LocalRotation or LocalEulerAngles curves

private:
    // The keys around `time` and the interpolation weight between them (after the easing).
    struct Segment {
        const Keyframe* a;
        const Keyframe* b;
        float t;
    };
    Segment Locate(float time) const;
    TransformCurve& Insert(float time, const Vector4& value);

    std::string _path;
    AnimatedProperty _property;
    CurveInterpolation _interpolation;
    CurveSpace _space;
    std::vector<Keyframe> _keys;
};

}  // namespace engine
