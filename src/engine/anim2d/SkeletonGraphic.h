#pragma once

#include <memory>
#include <string>

#include "engine/anim2d/Skeleton.h"
#include "engine/anim2d/SkeletonAnimationState.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonData;

// A 2D skeleton drawn in the UI: the pose of its Skeleton, animated by its SkeletonAnimationState,
// drawn through the frame's UI draw list with its slots in draw order. The data's bounds are fitted
// into the object's rectangle, centred and keeping their proportions; each visible attachment is one
// quad tinted by the slot's colour, the attachment's colour and the graphic's colour.
//
// Lifecycle: the first Update (or Initialize) makes the skeleton and the state from skeletonData
// and starts startingAnimation on track 0. Every Update moves the state on by the frame's game time
// times timeScale and poses the skeleton; like every component it runs only while active, so a
// hidden machine costs nothing. Populate only reads the pose.
class SkeletonGraphic final : public Graphic {
    ENGINE_COMPONENT(SkeletonGraphic)
public:
    std::shared_ptr<const SkeletonData> skeletonData;
    std::string startingAnimation;  // "" for none
    bool startingLoop = true;
    float timeScale = 1;

    // Makes the skeleton and the animation state when they are not made yet (or, with overwrite,
    // again from skeletonData). False without data.
    bool Initialize(bool overwrite = false);
    bool IsInitialized() const { return _skeleton.IsValid(); }

    Skeleton& GetSkeleton() { return _skeleton; }
    SkeletonAnimationState& GetAnimationState() { return _state; }
    // Moves the animation on by `seconds` and poses the skeleton (what Update does with the frame's
    // time).
    void Advance(float seconds);

    void Populate(UIDrawContext& context, const Rect& rect) override;

protected:
    void Update() override;

private:
    Skeleton _skeleton;
    SkeletonAnimationState _state;
};

}  // namespace engine
