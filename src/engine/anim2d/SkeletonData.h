#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim2d/SkeletonAnimation.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

struct Sprite;

// A bone's setup pose, relative to its parent bone (skeleton units, y up, degrees anticlockwise).
struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone; -1 for a root
    Vector2 position{0, 0};
    float rotation = 0;
    Vector2 scale{1, 1};
};

// A picture drawn on a slot's bone: a rectangle of `size` centred `position` away from the bone's
// origin and turned by `rotation`, in the bone's frame. Without a sprite it is a flat colour.
struct RegionAttachment {
    std::string name;
    std::shared_ptr<Sprite> sprite;
    Vector2 position{0, 0};
    float rotation = 0;
    Vector2 size{100, 100};
    Color color = Color::White();
};

// A place in the draw order that shows at most one of its attachments, tinted by its colour.
struct SlotData {
    std::string name;
    int bone = 0;
    Color color = Color::White();
    int attachment = -1;  // index into attachments shown in the setup pose; -1: none
    std::vector<RegionAttachment> attachments;

    int FindAttachment(std::string_view attachmentName) const;
};

// The shared, read-only description of a 2D skeleton: its bones (parents before children), its
// slots in draw order (first drawn first, so later slots cover earlier ones), its named animations
// in file order, and the box the skeleton's pictures fill in skeleton units (what a SkeletonGraphic
// fits into its rectangle). Built by SkeletonJson; shared by every instance that plays it.
class SkeletonData {
public:
    std::string name;
    Rect bounds{-100, -100, 200, 200};
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkeletonAnimation> animations;

    // Indices, -1 when absent.
    int FindBone(std::string_view boneName) const;
    int FindSlot(std::string_view slotName) const;
    int FindAnimation(std::string_view animationName) const;
};

}  // namespace engine
