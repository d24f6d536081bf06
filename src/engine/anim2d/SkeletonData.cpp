/*
 * Finds bones, slots, attachments and animations by name through one shared linear scan. The
 * result is a position in the searched vector, so reordering or removing entries makes a kept
 * index stale; among duplicate names the first wins.
 */
#include "engine/anim2d/SkeletonData.h"

namespace engine {

namespace {
template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

int SlotData::FindAttachment(std::string_view attachmentName) const
{
    return IndexByName(attachments, attachmentName);
}

int SkeletonData::FindBone(std::string_view boneName) const
{
    return IndexByName(bones, boneName);
}

int SkeletonData::FindSlot(std::string_view slotName) const
{
    return IndexByName(slots, slotName);
}

int SkeletonData::FindAnimation(std::string_view animationName) const
{
    return IndexByName(animations, animationName);
}

}  // namespace engine
