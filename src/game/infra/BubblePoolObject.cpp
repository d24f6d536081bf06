/*
 * Puts a bonus picture on a pooled bubble's renderer, if it has one, and remaps that renderer
 * along with the references of the base class.
 */
#include "game/infra/BubblePoolObject.h"

#include "engine/render/BillboardRenderer.h"

void BubblePoolObject::SetImage(std::shared_ptr<engine::Sprite> sprite)
{
    if (engine::BillboardRenderer* renderer = image.Get()) renderer->sprite = std::move(sprite);
}

void BubblePoolObject::RemapRefs(const engine::RefRemap& remap)
{
    PoolObject::RemapRefs(remap);
    remap(image);
}
