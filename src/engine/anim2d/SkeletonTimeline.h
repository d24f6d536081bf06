#pragma once

#include <array>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {

class Skeleton;

// How a key's value moves on towards the next key's.
struct KeyCurve {
    bool stepped = false;      // holds the value until the next key
    Ease ease = Ease::Linear;  // otherwise eased over the interval
};

// One key of a timeline: the value reached at `time` (seconds from the animation's start), and the
// curve of the interval that starts here.
struct SkeletonKey {
    float time = 0;
    std::array<float, 4> value{0, 0, 0, 0};
    KeyCurve curve;
};

// The keyed values of one property of one bone or slot:
// - Rotate: value[0], degrees added to the bone's setup rotation;
// - Translate: value[0..1], skeleton units added to the bone's setup position;
// - Scale: value[0..1], factors on the bone's setup scale;
// - Color: value[0..3], the slot's colour (r, g, b, a in 0..1);
// - Attachment: value[0], the index of the slot's attachment to show (-1: none); always stepped.
// Before the first key the first key's value holds, after the last key the last one's. Keys are in
// increasing time.
class SkeletonTimeline {
public:
    enum class Kind { Rotate, Translate, Scale, Color, Attachment };

    Kind kind = Kind::Rotate;
    int target = 0;  // bone index, or slot index for Color and Attachment
    std::vector<SkeletonKey> keys;

    // The interpolated value at `time`.
    std::array<float, 4> Evaluate(float time) const;
    // Sets the target's property on the pose to the value at `time`.
    void Apply(Skeleton& skeleton, float time) const;
    bool TargetsSlot() const { return kind == Kind::Color || kind == Kind::Attachment; }
};

}  // namespace engine
