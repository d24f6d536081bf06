#pragma once

#include <string>
#include <vector>

#include "engine/anim2d/SkeletonTimeline.h"

namespace engine {

class Skeleton;

// A named animation of a skeleton: its timelines over `duration` seconds. Properties it has no
// timeline for keep whatever pose they had.
class SkeletonAnimation {
public:
    std::string name;
    float duration = 0;
    std::vector<SkeletonTimeline> timelines;

    void Apply(Skeleton& skeleton, float time) const;
};

}  // namespace engine
