#pragma once

namespace engine {

// The shape of a tween's progress over its duration (Robert Penner's easing equations).
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,          // overshoot 1.70158
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic,
};

// The eased progress for linear progress t in [0, 1]: 0 at 0 and 1 at 1; Back and Elastic leave
// [0, 1] in between.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
