/*
 * Samples keyed values and writes them into a skeleton's pose. Evaluate finds the interval around
 * a time and blends its two keys; Apply sends the result to the bone or slot the timeline targets.
 * Bone values are combined with the setup pose and not with the current one, so repeated calls do
 * not add up.
 */
#include "engine/anim2d/SkeletonTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/anim2d/Skeleton.h"

namespace engine {

std::array<float, 4> SkeletonTimeline::Evaluate(float time) const
{
    if (keys.empty()) return {0, 0, 0, 0};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key after `time`; the interval starts at the key before it.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const SkeletonKey& key) { return t < key.time; });
    // The two early returns above leave a time strictly between the first and last key, so both
    // neighbours exist.
    const SkeletonKey& from = *(next - 1);
    const SkeletonKey& to = *next;
    if (from.curve.stepped || kind == Kind::Attachment) return from.value;
    const float span = to.time - from.time;
    // For linear keys of 0 at 0 s and -360 at 1.2 s, time 0.3 gives t = 0.25 and a value of -90.
    const float t = span > 0 ? EvaluateEase(from.curve.ease, (time - from.time) / span) : 1.0f;
    std::array<float, 4> value;
    for (std::size_t i = 0; i < value.size(); ++i) value[i] = from.value[i] + (to.value[i] - from.value[i]) * t;
    return value;
}

void SkeletonTimeline::Apply(Skeleton& skeleton, float time) const
{
    // Evaluate gives zeros for an empty timeline, which would scale a bone to nothing or make a
    // slot transparent, so the pose is left alone.
    if (keys.empty()) return;
    const std::array<float, 4> v = Evaluate(time);
    if (TargetsSlot()) {
        if (target < 0 || target >= static_cast<int>(skeleton.GetSlots().size())) return;
        SlotPose& slot = skeleton.GetSlots()[static_cast<std::size_t>(target)];
        // The attachment index is rounded, not truncated, on its way back from float.
        if (kind == Kind::Color) slot.color = {v[0], v[1], v[2], v[3]};
        else slot.attachment = static_cast<int>(std::lround(v[0]));
        return;
    }
    if (target < 0 || target >= static_cast<int>(skeleton.GetBones().size())) return;
    const BoneData& setup = skeleton.GetData().bones[static_cast<std::size_t>(target)];
    BonePose& bone = skeleton.GetBones()[static_cast<std::size_t>(target)];
    switch (kind) {
    case Kind::Rotate: bone.rotation = setup.rotation + v[0]; break;
    case Kind::Translate: bone.position = setup.position + Vector2{v[0], v[1]}; break;
    case Kind::Scale: bone.scale = setup.scale * Vector2{v[0], v[1]}; break;
    default: break;
    }
}

}  // namespace engine
