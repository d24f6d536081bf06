#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

// A corner of a camera-space quad (billboards, particles), already placed in world space.
struct QuadVertex {
    Vector3 position;
    Vector2 uv;
    std::uint32_t color;  // 0xAABBGGRR
};

// One draw of a view: a mesh with a model matrix, or a run of quads in the view's quad stream.
struct DrawItem {
    std::shared_ptr<Mesh> mesh;  // null for quads
    Matrix4 model{1.0f};
    Color color = Color::White();
    BlendMode blend = BlendMode::Opaque;
    bool unlit = false;
    bool doubleSided = false;
    bool mirrored = false;  // meshes: the model matrix turns the winding over
    bool depthTest = true;
    std::shared_ptr<Texture> texture;  // quads: null samples white
    bool coverage = false;             // quads: the texture holds coverage only (glyphs)
    bool round = false;                // quads: faded to a soft disc (default particles)
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
    float depth = 0;        // distance in front of the camera, for sorting
    int sortingOrder = 0;   // blended items: lower draws first, before the depth order
    std::uint32_t sequence = 0;
};

// How a run of quads is drawn.
struct QuadStyle {
    std::shared_ptr<Texture> texture;
    bool coverage = false;
    BlendMode blend = BlendMode::Alpha;
    bool depthTest = true;
    bool round = false;  // faded to a soft disc inside the quad
    int sortingOrder = 0;
};

// A run of sorted items that the back end draws with one call: meshes of one render state (blend,
// culling, winding), each with its own matrix and colour, or quads of one blend mode from up to
// MaxBatchTextures textures, each with its own coverage, disc and depth-test flags. A batch keeps
// the order of its items, so batching changes how many calls a view takes, never what it shows.
struct DrawBatch {
    static constexpr std::size_t MaxTextures = 8;
    std::uint32_t firstItem = 0;
    std::uint32_t itemCount = 0;
    bool quads = false;
    bool depthTested = false;    // some item tests depth
    bool depthUntested = false;  // some item does not (quads only)
    std::uint8_t textureCount = 0;
    // Quads: the item that holds each texture of the batch, in the order of their slots.
    std::uint32_t textureItems[MaxTextures] = {};
};

// The draws of one view, filled by the drawables and sorted for the back end: opaque items front
// to back (less overdraw), then blended items by sorting order and back to front. Sort also groups
// neighbouring items that share a render state into batches.
class RenderQueue {
public:
    void Clear();
    void AddMesh(std::shared_ptr<Mesh> mesh, const Matrix4& model, const Material& material, float depth,
                 int sortingOrder = 0);
    // Starts a run of quads; AddQuad appends to the latest run.
    void BeginQuads(const QuadStyle& style, float depth);
    // Corners in order top left, top right, bottom right, bottom left; uv v = 0 at the top.
    void AddQuad(const Vector3 corners[4], const Vector2& uvMin, const Vector2& uvMax, std::uint32_t color);
    void Sort();

    // Off: every item is a batch of its own (the draws as they were before batching, to compare
    // pictures by). On by default.
    void SetBatching(bool batching) { _batching = batching; }
    bool IsBatching() const { return _batching; }

    const std::vector<DrawItem>& GetItems() const { return _items; }
    const std::vector<DrawBatch>& GetBatches() const { return _batches; }
    // The slot of an item's texture in its quad batch.
    std::uint8_t GetTextureSlot(std::size_t item) const { return _textureSlots[item]; }
    const std::vector<QuadVertex>& GetQuadVertices() const { return _quads; }
    std::size_t GetQuadCount() const { return _quads.size() / 4; }

private:
    void BuildBatches();
    bool Joins(const DrawBatch& batch, const DrawItem& item) const;

    std::vector<DrawItem> _items;
    std::vector<DrawBatch> _batches;
    std::vector<std::uint8_t> _textureSlots;  // per item
    bool _batching = true;
    std::vector<QuadVertex> _quads;
    std::uint32_t _sequence = 0;
};

}  // namespace engine
