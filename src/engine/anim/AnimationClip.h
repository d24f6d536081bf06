#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine {

// A moment of a clip at which the animator calls a named handler on its object (see
// AnimationEventReceiver): the throw's release ("Launch"), an attack's impact ("HitTarget").
struct AnimationEvent {
    float normalizedTime = 0;  // 0..1 of the clip's length
    std::string functionName;
    int intParameter = 0;
};

// Key-framed motion of the transforms under an animated object, and its events. Clips are data,
// built once and shared by every animator that plays them as shared_ptr<const AnimationClip>; an
// object that needs extra events gets a private copy through its override controller (copying a
// clip copies everything, and the copy keeps the name).
class AnimationClip {
public:
    static constexpr float MinimumLength = 1.0f / 1000.0f;

    AnimationClip(std::string name, float lengthSeconds, bool loop);

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    float GetLength() const { return _length; }
    void SetLength(float seconds);
    bool IsLooping() const { return _loop; }
    void SetLooping(bool loop) { _loop = loop; }

    // The returned curve is for adding keys at once: it stays valid only until the next AddCurve.
    TransformCurve& AddCurve(std::string path, AnimatedProperty property,
                             CurveInterpolation interpolation = CurveInterpolation::Linear,
                             CurveSpace space = CurveSpace::Absolute);
    const std::vector<TransformCurve>& GetCurves() const { return _curves; }

    // Events stay sorted by time (equal times in the order added). Times are clamped to 0..1.
    void AddEvent(float normalizedTime, std::string functionName, int intParameter = 0);
    const std::vector<AnimationEvent>& GetEvents() const { return _events; }
    void ClearEvents() { _events.clear(); }

private:
    std::string _name;
    float _length;
    bool _loop;
    std::vector<TransformCurve> _curves;
    std::vector<AnimationEvent> _events;
};

}  // namespace engine
