/*
 * Ties a skeleton and its animation state to a UI element. Initialize builds both from the same
 * data, Advance runs the fixed sequence of state update, pose and world transforms, and Populate
 * turns the resulting pose into one quad per visible slot. Populate reads the bones' world
 * matrices, so any change to a bone's local pose needs UpdateWorldTransform before it shows.
 */
#include "engine/anim2d/SkeletonGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/anim2d/SkeletonData.h"
#include "engine/render/Sprite.h"
#include "engine/time/Time.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {

bool SkeletonGraphic::Initialize(bool overwrite)
{
    if (!skeletonData) return false;
    // Swapping skeletonData is noticed here, as the skeleton still holds the old pointer; the
    // rebuild then drops all tracks and starts over.
    if (_skeleton.IsValid() && !overwrite && _skeleton.GetDataPtr() == skeletonData) return true;
    _skeleton = Skeleton(skeletonData);
    _state = SkeletonAnimationState(skeletonData);
    if (!startingAnimation.empty()) _state.SetAnimation(0, startingAnimation, startingLoop);
    _state.Apply(_skeleton);
    _skeleton.UpdateWorldTransform();
    return true;
}

void SkeletonGraphic::Advance(float seconds)
{
    if (!Initialize()) return;
    _state.Update(seconds);
    // This starts from the setup pose, so changes made by hand to the pose are lost at the next
    // call.
    _state.Apply(_skeleton);
    _skeleton.UpdateWorldTransform();
}

void SkeletonGraphic::Update()
{
    // With a timeScale of 0 or less the state's clocks stand still, but the skeleton is still
    // posed again.
    Advance(GetTime().GetDeltaTime() * timeScale);
}

void SkeletonGraphic::Populate(UIDrawContext& context, const Rect& rect)
{
    // Drawing may come before the first Update, so the pose is made here if needed.
    if (!_skeleton.IsValid()) Initialize();
    if (!_skeleton.IsValid()) return;
    const SkeletonData& data = _skeleton.GetData();
    const Rect& bounds = data.bounds;
    if (bounds.width <= 0 || bounds.height <= 0 || rect.width <= 0 || rect.height <= 0) return;
    // Skeleton space to the rectangle's local units: the bounds centred in the rectangle.
    const float fit = std::min(rect.width / bounds.width, rect.height / bounds.height);
    // The bounds' centre lands on the rectangle's centre, scaled by the smaller ratio: bounds of
    // 600 by 900 in a rectangle of 300 by 300 take 1/3 and fill 200 by 300.
    const Vector2 from = bounds.Center(), to = rect.Center();
    const Color tint = GetDrawColor();

    for (std::size_t i = 0; i < data.slots.size(); ++i) {
        const SlotData& slot = data.slots[i];
        const SlotPose& pose = _skeleton.GetSlots()[i];
        if (pose.attachment < 0 || pose.attachment >= static_cast<int>(slot.attachments.size())) continue;
        const RegionAttachment& region = slot.attachments[static_cast<std::size_t>(pose.attachment)];
        const Color color{pose.color.r * region.color.r * tint.r, pose.color.g * region.color.g * tint.g,
                          pose.color.b * region.color.b * tint.b, pose.color.a * region.color.a * tint.a};
        if (color.a <= 0) continue;

        const Matrix3& bone = _skeleton.GetBones()[static_cast<std::size_t>(slot.bone)].world;
        const float radians = region.rotation * math::Deg2Rad;
        const float c = std::cos(radians), s = std::sin(radians);
        const Vector2 half = region.size * 0.5f;
        // Bottom-left, top-left, top-right, bottom-right, as UIDrawContext takes them.
        const Vector2 box[4] = {{-half.x, -half.y}, {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}};
        Vector2 corners[4];
        for (int k = 0; k < 4; ++k) {
            // Turns the corner by the attachment's own rotation, then shifts it by the
            // attachment's offset; the bone's world matrix is applied after that.
            const Vector2 inBone{region.position.x + box[k].x * c - box[k].y * s,
                                 region.position.y + box[k].x * s + box[k].y * c};
            corners[k] = to + (TransformPoint(bone, inBone) - from) * fit;
        }

        // Stays null for an attachment without a sprite, which gives the flat colour. A sprite
        // whose pixels are not there gets the placeholder with the full 0 to 1 range, since its
        // own UVs belong to another texture.
        std::shared_ptr<Texture> texture;
        Vector2 uvMin{0, 0}, uvMax{1, 1};
        if (region.sprite) {
            const Texture* t = region.sprite->texture.get();
            const bool hasPixels = t && t->HasPixels();
            texture = hasPixels ? region.sprite->texture : context.GetPlaceholder();
            if (hasPixels) {
                uvMin = region.sprite->uvMin;
                uvMax = region.sprite->uvMax;
            }
        }
        // Same corner order as the box. V runs against y here: the bottom corners take uvMax.y and
        // the top ones uvMin.y.
        const Vector2 uvs[4] = {{uvMin.x, uvMax.y}, {uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}};
        context.AddQuad(texture, false, corners, uvs, color);
    }
}

}  // namespace engine
