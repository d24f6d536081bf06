/*
 * Poses one instance of shared, read-only skeleton data. Bones and slots are stored in the same
 * order as in the data, so one index serves both, and callers of the mutable getters must not
 * resize or reorder them. Local values come first, then UpdateWorldTransform derives the world
 * matrices, which are out of date until it runs.
 */
#include "engine/anim2d/Skeleton.h"

#include <cmath>

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data))
{
    // Without data both lists stay empty, lookups by name return null and the updates do nothing.
    if (!_data) return;
    _bones.resize(_data->bones.size());
    _slots.resize(_data->slots.size());
    SetToSetupPose();
    UpdateWorldTransform();
}

const BonePose* Skeleton::FindBone(std::string_view name) const
{
    const int index = _data ? _data->FindBone(name) : -1;
    return index < 0 ? nullptr : &_bones[static_cast<std::size_t>(index)];
}

const SlotPose* Skeleton::FindSlot(std::string_view name) const
{
    const int index = _data ? _data->FindSlot(name) : -1;
    return index < 0 ? nullptr : &_slots[static_cast<std::size_t>(index)];
}

void Skeleton::SetToSetupPose()
{
    if (!_data) return;
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        const BoneData& setup = _data->bones[i];
        // Only local values are reset. The world matrix keeps the old pose until
        // UpdateWorldTransform is called.
        _bones[i].position = setup.position;
        _bones[i].rotation = setup.rotation;
        _bones[i].scale = setup.scale;
    }
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        _slots[i].color = _data->slots[i].color;
        _slots[i].attachment = _data->slots[i].attachment;
    }
}

void Skeleton::UpdateWorldTransform()
{
    if (!_data) return;
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        BonePose& bone = _bones[i];
        const float radians = bone.rotation * math::Deg2Rad;
        const float c = std::cos(radians), s = std::sin(radians);
        Matrix3 local(1.0f);
        // The columns are the bone's scaled x axis, its scaled y axis and its position. At 90
        // degrees with scale (2, 1) the first is (0, 2, 0) and the second (-1, 0, 0).
        local[0] = {c * bone.scale.x, s * bone.scale.x, 0};
        local[1] = {-s * bone.scale.y, c * bone.scale.y, 0};
        local[2] = {bone.position.x, bone.position.y, 1};
        const int parent = _data->bones[i].parent;
        // Parents come first (SkeletonJson checks it), so the parent's matrix is already this frame's.
        bone.world = parent >= 0 ? _bones[static_cast<std::size_t>(parent)].world * local : local;
    }
}

Vector2 Skeleton::GetWorldPosition(int bone) const
{
    // A bad index gives the origin, which can't be told from a bone that really is there.
    if (bone < 0 || bone >= static_cast<int>(_bones.size())) return {0, 0};
    const Matrix3& m = _bones[static_cast<std::size_t>(bone)].world;
    return {m[2][0], m[2][1]};
}

}  // namespace engine
