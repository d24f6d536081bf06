/*
 * Lays an animation's timelines over the skeleton in list order, so where two key the same
 * property the later one wins.
 */
#include "engine/anim2d/SkeletonAnimation.h"

namespace engine {

void SkeletonAnimation::Apply(Skeleton& skeleton, float time) const
{
    for (const SkeletonTimeline& timeline : timelines) timeline.Apply(skeleton, time);
}

}  // namespace engine
