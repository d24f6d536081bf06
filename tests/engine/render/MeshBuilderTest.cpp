#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/MeshBuilder.h"

using namespace engine;

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Signed volume by the divergence theorem: positive only when every face winds outwards.
float SignedVolume(const Mesh& mesh)
{
    const auto& v = mesh.GetVertices();
    const auto& idx = mesh.GetIndices();
    double volume = 0;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
        volume += glm::dot(v[idx[i]].position, glm::cross(v[idx[i + 1]].position, v[idx[i + 2]].position)) / 6.0;
    return static_cast<float>(volume);
}

struct ClosedShape {
    std::string name;
    std::function<void(MeshBuilder&)> build;
    float volume;
    float tolerance;  // relative
};

void PrintTo(const ClosedShape& shape, std::ostream* os)
{
    *os << shape.name;
}

class ClosedShapeTest : public ::testing::TestWithParam<ClosedShape> {};

// Each primitive is closed, winds outwards (also through a mirroring transform), carries its face
// normal, and has the documented size.
TEST_P(ClosedShapeTest, IsClosedOutwardAndOfTheDocumentedSize)
{
    const ClosedShape& shape = GetParam();
    for (const Vector3 scale : {Vector3(1, 1, 1), Vector3(-1, 1, 1)}) {
        MeshBuilder builder;
        shape.build(builder);
        std::shared_ptr<Mesh> local = builder.Build();
        MeshBuilder mirrored;
        mirrored.AddMesh(*local, glm::scale(Matrix4(1.0f), scale));
        std::shared_ptr<Mesh> mesh = mirrored.Build();
        SCOPED_TRACE(shape.name + (scale.x < 0 ? " mirrored" : ""));

        EXPECT_NEAR(SignedVolume(*mesh), shape.volume, shape.volume * shape.tolerance);
        const auto& v = mesh->GetVertices();
        for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
            const Vector3 centroid = (v[i].position + v[i + 1].position + v[i + 2].position) / 3.0f;
            const Vector3 face = glm::normalize(glm::cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position));
            ASSERT_GT(glm::dot(face, centroid), 0.0f) << "triangle " << i / 3 << " faces inwards";
            for (int k = 0; k < 3; ++k) ASSERT_NEAR(glm::dot(v[i + k].normal, face), 1.0f, 1e-4f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, ClosedShapeTest,
    ::testing::Values(
        ClosedShape{"box", [](MeshBuilder& b) { b.AddBox(); }, 1.0f, 1e-5f},
        ClosedShape{"uv sphere", [](MeshBuilder& b) { b.AddSphere(Matrix4(1.0f), Color::White(), 48, 24); },
                    Pi / 6.0f, 0.02f},
        ClosedShape{"ico sphere", [](MeshBuilder& b) { b.AddIcoSphere(Matrix4(1.0f), Color::White(), 3); },
                    Pi / 6.0f, 0.02f},
        ClosedShape{"capsule",
                    [](MeshBuilder& b) { b.AddCapsule(Matrix4(1.0f), Color::White(), 0.5f, 2.0f, 48, 12); },
                    Pi * 0.25f * 1.0f + 4.0f / 3.0f * Pi * 0.125f, 0.02f},
        ClosedShape{"cylinder", [](MeshBuilder& b) { b.AddCylinder(Matrix4(1.0f), Color::White(), 64); }, Pi / 4.0f,
                    0.01f},
        ClosedShape{"cone", [](MeshBuilder& b) { b.AddCone(Matrix4(1.0f), Color::White(), 64); }, Pi / 12.0f, 0.01f}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST(MeshBuilderTest, PlaneFacesUpAndCoversOneSquareUnit)
{
    auto mesh = MeshBuilder().AddPlane(Matrix4(1.0f), Color::White(), 3).Build();
    ASSERT_EQ(mesh->GetTriangleCount(), 18u);
    float area = 0;
    const auto& v = mesh->GetVertices();
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        EXPECT_NEAR(v[i].normal.y, 1.0f, 1e-6f);
        area += 0.5f * glm::length(glm::cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position));
    }
    EXPECT_NEAR(area, 1.0f, 1e-5f);
}

// A model is several parts merged into one mesh: each part keeps its own placement and colour.
TEST(MeshBuilderTest, MergesPartsWithTheirTransformsAndColours)
{
    const Color red = Color::Red(), blue{0, 0, 1, 1};
    MeshBuilder builder;
    builder.AddBox(MeshBuilder::Trs({2, 0, 0}), red);
    const std::size_t boxTriangles = builder.GetTriangleCount();
    builder.AddSphere(MeshBuilder::Trs({-2, 0, 0}, {0, 90, 0}, {2, 2, 2}), blue);
    auto mesh = builder.Build();

    EXPECT_EQ(boxTriangles, 12u);
    EXPECT_EQ(mesh->GetTriangleCount(), builder.GetTriangleCount());
    for (const MeshVertex& v : mesh->GetVertices()) {
        if (v.color == DrawList2D::PackColor(red))
            EXPECT_GE(v.position.x, 1.5f - 1e-5f);
        else if (v.color == DrawList2D::PackColor(blue))
            EXPECT_LE(v.position.x, -1.0f + 1e-5f);
        else
            ADD_FAILURE() << "a vertex with neither part's colour";
    }
    EXPECT_NEAR(mesh->GetBoundsMin().x, -3.0f, 1e-4f);
    EXPECT_NEAR(mesh->GetBoundsMax().x, 2.5f, 1e-4f);
    EXPECT_NEAR(mesh->GetBoundsMax().y, 1.0f, 1e-4f);
}

TEST(MeshBuilderTest, AddMeshTintsAndDropsDegenerateTriangles)
{
    auto part = MeshBuilder().AddBox(Matrix4(1.0f), Color::White()).Build();
    MeshBuilder builder;
    builder.AddMesh(*part, MeshBuilder::Trs({0, 5, 0}), {0.5f, 1, 0, 1});
    builder.AddTriangle({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, Color::White());  // collinear
    auto mesh = builder.Build();
    ASSERT_EQ(mesh->GetTriangleCount(), 12u);
    EXPECT_EQ(mesh->GetVertices()[0].color, DrawList2D::PackColor({0.5f, 1, 0, 1}));
    EXPECT_NEAR(mesh->GetBoundsCenter().y, 5.0f, 1e-5f);
}

}  // namespace
