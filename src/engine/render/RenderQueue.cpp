/*
 * Collects the draws of one view and turns them into batches for the back end. Items and quad
 * vertices are appended as they come; Sort then orders the items and builds the batches, whose
 * item indices and texture slots refer to the sorted order. Batches and slots are therefore valid
 * only after Sort and until the items change again. The vertices stay in the order they were
 * added, and each run finds its own through firstQuad.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>

namespace engine {

void RenderQueue::Clear()
{
    _items.clear();
    _batches.clear();
    _textureSlots.clear();
    _quads.clear();
    _sequence = 0;
}

void RenderQueue::AddMesh(std::shared_ptr<Mesh> mesh, const Matrix4& model, const Material& material, float depth,
                          int sortingOrder)
{
    DrawItem& item = _items.emplace_back();
    item.mesh = std::move(mesh);
    item.model = model;
    item.color = material.color;
    item.blend = material.blend;
    item.unlit = material.unlit;
    item.doubleSided = material.doubleSided;
    // A negative determinant means the matrix mirrors the mesh: a scale of (-1, 1, 1) gives -1,
    // while (-1, -1, 1) gives 1 and keeps the winding.
    item.mirrored = glm::determinant(glm::mat3(model)) < 0;
    item.depth = depth;
    item.sortingOrder = sortingOrder;
    item.sequence = _sequence++;
}

void RenderQueue::BeginQuads(const QuadStyle& style, float depth)
{
    DrawItem& item = _items.emplace_back();
    item.blend = style.blend;
    item.unlit = true;
    item.doubleSided = true;
    item.depthTest = style.depthTest;
    item.texture = style.texture;
    item.coverage = style.coverage;
    item.round = style.round;
    // Four vertices make a quad, so with 12 vertices stored the new run starts at quad 3.
    item.firstQuad = static_cast<std::uint32_t>(_quads.size() / 4);
    item.depth = depth;
    item.sortingOrder = style.sortingOrder;
    item.sequence = _sequence++;
}

void RenderQueue::AddQuad(const Vector3 corners[4], const Vector2& uvMin, const Vector2& uvMax, std::uint32_t color)
{
    if (_items.empty() || _items.back().mesh) return;  // no run started
    _quads.push_back({corners[0], {uvMin.x, uvMin.y}, color});
    _quads.push_back({corners[1], {uvMax.x, uvMin.y}, color});
    _quads.push_back({corners[2], {uvMax.x, uvMax.y}, color});
    _quads.push_back({corners[3], {uvMin.x, uvMax.y}, color});
    ++_items.back().quadCount;
}

void RenderQueue::Sort()
{
    // Runs that got no quad go first, so that they neither cost a draw nor split a batch.
    std::erase_if(_items, [](const DrawItem& i) { return !i.mesh && i.quadCount == 0; });
    std::sort(_items.begin(), _items.end(), [](const DrawItem& a, const DrawItem& b) {
        const bool aBlended = a.blend != BlendMode::Opaque, bBlended = b.blend != BlendMode::Opaque;
        if (aBlended != bBlended) return !aBlended;
        if (!aBlended) {
            if (a.depth != b.depth) return a.depth < b.depth;
        } else {
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            if (a.depth != b.depth) return a.depth > b.depth;
        }
        // The sequence differs between items, so ties keep the order of adding although std::sort
        // is not stable.
        return a.sequence < b.sequence;
    });
    BuildBatches();
}

bool RenderQueue::Joins(const DrawBatch& batch, const DrawItem& item) const
{
    const DrawItem& first = _items[batch.firstItem];
    if (!_batching || batch.quads != !item.mesh || item.blend != first.blend) return false;
    if (item.mesh) return item.doubleSided == first.doubleSided && item.mirrored == first.mirrored;
    // Quads that write depth keep one depth test: a quad drawn untested must not write depth.
    if (item.blend == BlendMode::Opaque && item.depthTest != first.depthTest) return false;
    // A free slot takes any texture; a full batch accepts only a texture it already holds.
    if (batch.textureCount < DrawBatch::MaxTextures) return true;
    for (std::uint8_t slot = 0; slot < batch.textureCount; ++slot)
        if (_items[batch.textureItems[slot]].texture == item.texture) return true;
    return false;
}

void RenderQueue::BuildBatches()
{
    _batches.clear();
    _textureSlots.assign(_items.size(), 0);
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const DrawItem& item = _items[i];
        if (_batches.empty() || !Joins(_batches.back(), item)) {
            DrawBatch& batch = _batches.emplace_back();
            batch.firstItem = static_cast<std::uint32_t>(i);
            batch.quads = !item.mesh;
        }
        DrawBatch& batch = _batches.back();
        ++batch.itemCount;
        (item.depthTest ? batch.depthTested : batch.depthUntested) = true;
        if (item.mesh) continue;
        // Runs with textures A, B, A in one batch get slots 0, 1, 0. Joins has made sure that a
        // new texture still finds a free slot.
        std::uint8_t slot = 0;
        while (slot < batch.textureCount && _items[batch.textureItems[slot]].texture != item.texture) ++slot;
        if (slot == batch.textureCount) batch.textureItems[batch.textureCount++] = static_cast<std::uint32_t>(i);
        _textureSlots[i] = slot;
    }
}

}  // namespace engine
