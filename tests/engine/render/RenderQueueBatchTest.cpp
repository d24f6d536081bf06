/*
 * Checks how a sorted RenderQueue groups neighbouring items into batches that can share one draw
 * call. A case lists draws and the batch sizes expected of them; Fill turns the list into meshes
 * and quads whose depths and sorting orders keep the listed order through Sort, and the test then
 * walks the batches. The tests fill first, sort next and read batches, items or texture slots
 * last. Two further tests cover batching switched off and the texture slot of each quad.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderQueue.h"

using namespace engine;

namespace {

// One draw as a case lists it. Meshes are opaque unless blended; a quad's texture is a number
// (0: none, else the n-th of the case's textures).
struct Draw {
    enum Kind { Mesh, Quad } kind = Mesh;
    BlendMode blend = BlendMode::Opaque;
    int texture = 0;
    bool depthTest = true;
    bool doubleSided = false;
    bool mirrored = false;
};

// These helpers fill Draw by position, in the order kind, blend, texture, depthTest, doubleSided,
// mirrored, so moving a field in Draw would change what they mean.
Draw Mesh(BlendMode blend = BlendMode::Opaque) { return {Draw::Mesh, blend}; }
Draw MirroredMesh() { return {Draw::Mesh, BlendMode::Opaque, 0, true, false, true}; }
Draw DoubleSidedMesh() { return {Draw::Mesh, BlendMode::Opaque, 0, true, true}; }
Draw Quad(int texture, bool depthTest = true, BlendMode blend = BlendMode::Alpha)
{
    return {Draw::Quad, blend, texture, depthTest};
}

struct BatchCase {
    std::string name;
    std::vector<Draw> draws;                  // in the order they are to be drawn
    std::vector<std::uint32_t> batchSizes;    // items in each batch, in order
};

// Fills a queue with the draws in the listed order: opaque ones at growing distances (drawn front to
// back), blended ones at growing sorting orders (drawn by order).
void Fill(RenderQueue& queue, const std::vector<Draw>& draws)
{
    std::vector<std::shared_ptr<Texture>> textures;
    // A case may name textures 1 to 12; a higher number would index past the end of this list.
    for (int i = 0; i < 12; ++i) textures.push_back(std::make_shared<Texture>(1, 1, Texture::Format::Rgba8));
    // The function Mesh above hides the engine's class of the same name, so the class needs its
    // qualifier here.
    const std::shared_ptr<engine::Mesh> box = MeshBuilder().AddBox().Build();
    int order = 0;
    float depth = 1;
    for (const Draw& draw : draws) {
        depth += 1;
        if (draw.kind == Draw::Mesh) {
            Material material;
            material.blend = draw.blend;
            material.doubleSided = draw.doubleSided;
            // A scale of -1 along one axis flips the winding of the triangles, which is what marks
            // the draw as mirrored.
            const Matrix4 model = glm::scale(Matrix4(1.0f), Vector3(draw.mirrored ? -1.0f : 1.0f, 1, 1));
            // Opaque draws stay at order 0 and blended ones count up from 1, so a case must list
            // its opaque draws first for the listed order to hold.
            queue.AddMesh(box, model, material, depth, draw.blend == BlendMode::Opaque ? 0 : ++order);
        } else {
            QuadStyle style;
            style.texture = draw.texture ? textures[static_cast<std::size_t>(draw.texture - 1)] : nullptr;
            style.blend = draw.blend;
            style.depthTest = draw.depthTest;
            style.sortingOrder = draw.blend == BlendMode::Opaque ? 0 : ++order;
            // Each quad begins its own run and so becomes an item of its own, leaving the merging
            // to the batches.
            queue.BeginQuads(style, depth);
            const Vector3 corners[4] = {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}};
            queue.AddQuad(corners, {0, 0}, {1, 1}, 0xffffffffu);
        }
    }
}

class RenderQueueBatchTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(RenderQueueBatchTest, NeighboursOfOneStateShareACall)
{
    RenderQueue queue;
    Fill(queue, GetParam().draws);
    queue.Sort();
    std::vector<std::uint32_t> sizes;
    std::uint32_t next = 0;
    for (const DrawBatch& batch : queue.GetBatches()) {
        EXPECT_EQ(batch.firstItem, next) << "batches cover the sorted items in order";
        next += batch.itemCount;
        sizes.push_back(batch.itemCount);
    }
    // Together with the check on firstItem, this shows that the batches leave no gap and drop no
    // item at the end.
    EXPECT_EQ(next, queue.GetItems().size());
    EXPECT_EQ(sizes, GetParam().batchSizes);
}

// Eleven quads with ten textures: the second use of texture 1 comes ninth, so the first batch
// holds 9 items with 8 textures, and textures 9 and 10 make up the second.
const std::vector<Draw> TenTextures = {Quad(1), Quad(2), Quad(3), Quad(4), Quad(5),
                                       Quad(6), Quad(7), Quad(8), Quad(1), Quad(9), Quad(10)};

// Only neighbours merge. In the winding case the last plain mesh has the state of the first, yet
// it stays alone because other states lie between them, hence 1, 2, 1, 1.
INSTANTIATE_TEST_SUITE_P(
    Rules, RenderQueueBatchTest,
    ::testing::Values(
        BatchCase{"OpaqueMeshesOfOneState", {Mesh(), Mesh(), Mesh()}, {3}},
        BatchCase{"WindingAndCullingSplit", {Mesh(), MirroredMesh(), MirroredMesh(), DoubleSidedMesh(), Mesh()}, {1, 2, 1, 1}},
        BatchCase{"BlendedMeshesAfterTheOpaqueOnes", {Mesh(), Mesh(BlendMode::Alpha), Mesh(BlendMode::Alpha)}, {1, 2}},
        BatchCase{"QuadsOfSeveralTexturesAndDepthTests", {Quad(0), Quad(1, false), Quad(2), Quad(0, false)}, {4}},
        // The ninth texture starts a new batch; a texture already in the batch does not.
        BatchCase{"EightTexturesABatch", TenTextures, {9, 2}},
        BatchCase{"BlendModesSplit", {Quad(1), Quad(1, true, BlendMode::Additive), Quad(1)}, {1, 1, 1}},
        // Opaque quads write depth: one untested among them would write it too.
        BatchCase{"OpaqueQuadsKeepOneDepthTest",
                  {Quad(1, true, BlendMode::Opaque), Quad(1, false, BlendMode::Opaque), Quad(1, false, BlendMode::Opaque)},
                  {1, 2}},
        BatchCase{"MeshesBetweenQuadsSplitThem", {Quad(1), Mesh(BlendMode::Alpha), Quad(1)}, {1, 1, 1}}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return info.param.name; });

TEST(RenderQueueBatching, OffDrawsEveryItemAlone)
{
    RenderQueue queue;
    // With batching on, the same four draws would give two batches of two.
    queue.SetBatching(false);
    Fill(queue, {Mesh(), Mesh(), Quad(1), Quad(1)});
    queue.Sort();
    ASSERT_EQ(queue.GetBatches().size(), 4u);
    for (const DrawBatch& batch : queue.GetBatches()) EXPECT_EQ(batch.itemCount, 1u);
}

TEST(RenderQueueBatching, EachQuadKnowsItsTextureSlot)
{
    RenderQueue queue;
    Fill(queue, {Quad(3), Quad(5), Quad(3), Quad(0)});
    queue.Sort();
    ASSERT_EQ(queue.GetBatches().size(), 1u);
    const DrawBatch& batch = queue.GetBatches()[0];
    // Textures 3 and 5 and "no texture" take a slot each; the second quad with texture 3 reuses
    // the first one's slot.
    ASSERT_EQ(batch.textureCount, 3);
    const auto& items = queue.GetItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[batch.textureItems[queue.GetTextureSlot(i)]].texture, items[i].texture) << "item " << i;
    EXPECT_EQ(queue.GetTextureSlot(0), queue.GetTextureSlot(2));
}

}  // namespace
