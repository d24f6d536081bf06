/*
 * Fills a clip with curves, appended in call order, and events, inserted in time order, and keeps
 * its length above zero.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimationClip::AnimationClip(std::string name, float lengthSeconds, bool loop)
    : _name(std::move(name)), _length(std::max(lengthSeconds, MinimumLength)), _loop(loop)
{
}

void AnimationClip::SetLength(float seconds)
{
    _length = std::max(seconds, MinimumLength);
}

TransformCurve& AnimationClip::AddCurve(std::string path, AnimatedProperty property,
                                        CurveInterpolation interpolation, CurveSpace space)
{
    return _curves.emplace_back(std::move(path), property, interpolation, space);
}

void AnimationClip::AddEvent(float normalizedTime, std::string functionName, int intParameter)
{
    normalizedTime = math::Clamp01(normalizedTime);
    // The search stops after events of equal time, so ties keep their call order: adding 0.5 to
    // 0.2, 0.5, 0.8 inserts at index 2, just before 0.8.
    auto at = std::upper_bound(_events.begin(), _events.end(), normalizedTime,
                               [](float t, const AnimationEvent& e) { return t < e.normalizedTime; });
    _events.insert(at, AnimationEvent{normalizedTime, std::move(functionName), intParameter});
}

}  // namespace engine
