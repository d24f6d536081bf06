#pragma once

#include <string_view>

namespace engine {

// Implemented by components that handle animation events. When the playhead of an animator passes
// an event of its clip, every component of the animator's object that implements this interface
// (enabled or not) is called in component order, with the event's function name and integer
// parameter. A handler may destroy the object, or change the animator: components already destroyed
// are skipped, and the animator stops stepping for the frame once it is gone or re-targeted.
class AnimationEventReceiver {
public:
    virtual void OnAnimationEvent(std::string_view functionName, int intParameter) = 0;

protected:
    ~AnimationEventReceiver() = default;
};

}  // namespace engine
