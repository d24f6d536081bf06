/*
 * Checks that a mesh from Mesh::CreateDeferred stays unmade until it is read, and then equals a
 * mesh built at once from the same sphere. A table of accessors is walked with a fresh deferred
 * mesh for each entry, so each accessor gets its turn as the first use, and a counter in the maker
 * shows when it ran.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

using namespace engine;

namespace {

// A deferred mesh is made once, on its first use, by whichever accessor comes first, and is then
// the mesh its builder would have made at once.
TEST(DeferredMesh, IsMadeOnceOnFirstUseAndMatchesTheBuiltMesh)
{
    const auto built = MeshBuilder().AddSphere(MeshBuilder::Trs({1, 2, 3}, {0, 30, 0}, Vector3(2))).Build();
    using Use = void (*)(const Mesh&);
    const Use uses[] = {
        [](const Mesh& m) { (void)m.GetVertices(); },
        [](const Mesh& m) { (void)m.GetIndices(); },
        [](const Mesh& m) { (void)m.GetTriangleCount(); },
        [](const Mesh& m) { (void)m.GetBoundsRadius(); },
        [](const Mesh& m) { (void)m.GetVersion(); },
    };
    for (std::size_t u = 0; u < std::size(uses); ++u) {
        int made = 0;
        // The maker holds `made` by reference, so the counter is declared before the mesh and
        // outlives it.
        const auto deferred = Mesh::CreateDeferred([&made](Mesh& mesh) {
            ++made;
            MeshBuilder().AddSphere(MeshBuilder::Trs({1, 2, 3}, {0, 30, 0}, Vector3(2))).BuildInto(mesh);
        });
        EXPECT_TRUE(deferred->IsDeferred());
        (void)deferred->GetId();
        EXPECT_EQ(made, 0) << "use " << u << ": the id alone makes nothing";
        uses[u](*deferred);
        EXPECT_EQ(made, 1) << "use " << u;
        EXPECT_FALSE(deferred->IsDeferred());
        EXPECT_EQ(deferred->GetTriangleCount(), built->GetTriangleCount());
        EXPECT_EQ(deferred->GetIndices(), built->GetIndices());
        EXPECT_EQ(deferred->GetBoundsMin(), built->GetBoundsMin());
        EXPECT_EQ(deferred->GetBoundsMax(), built->GetBoundsMax());
        // A size mismatch ends the test here, before vertex 7 of both meshes is read.
        ASSERT_EQ(deferred->GetVertices().size(), built->GetVertices().size());
        EXPECT_EQ(deferred->GetVertices()[7].position, built->GetVertices()[7].position);
        EXPECT_EQ(made, 1) << "use " << u << ": made once only";
    }
}

}  // namespace
