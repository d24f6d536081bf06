#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim2d/SkeletonData.h"
#include "engine/ui/Rect.h"

namespace engine {

// A bone's current pose: local values (as BoneData) and, after UpdateWorldTransform, the matrix from
// the bone's frame to skeleton space.
struct BonePose {
    Vector2 position{0, 0};
    float rotation = 0;
    Vector2 scale{1, 1};
    Matrix3 world{1.0f};
};

struct SlotPose {
    Color color = Color::White();
    int attachment = -1;  // index into the slot's attachments; -1: none
};

// One posable instance of a SkeletonData: the current pose of every bone and slot. Animations write
// local values; UpdateWorldTransform then composes the bones from the roots down (a bone's world
// matrix is its parent's times translate * rotate * scale of its own values).
class Skeleton {
public:
    Skeleton() = default;
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    bool IsValid() const { return _data != nullptr; }
    const SkeletonData& GetData() const { return *_data; }
    const std::shared_ptr<const SkeletonData>& GetDataPtr() const { return _data; }

    std::vector<BonePose>& GetBones() { return _bones; }
    const std::vector<BonePose>& GetBones() const { return _bones; }
    std::vector<SlotPose>& GetSlots() { return _slots; }
    const std::vector<SlotPose>& GetSlots() const { return _slots; }
    // Null when absent.
    const BonePose* FindBone(std::string_view name) const;
    const SlotPose* FindSlot(std::string_view name) const;

    // Every bone and slot back to the setup pose of the data.
    void SetToSetupPose();
    void UpdateWorldTransform();
    // The skeleton-space origin of a bone after the last UpdateWorldTransform.
    Vector2 GetWorldPosition(int bone) const;

private:
    std::shared_ptr<const SkeletonData> _data;
    std::vector<BonePose> _bones;
    std::vector<SlotPose> _slots;
};

}  // namespace engine
