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

// Triangles wholly inside another closed primitive of the mesh are dropped; every triangle that
// reaches the surface, or lies on it, stays. `kept` is the triangle count after the drop, out of the
// parts' own counts.
struct Burial {
    std::string name;
    std::function<void(MeshBuilder&)> build;
    std::size_t kept;
};

void PrintTo(const Burial& burial, std::ostream* os)
{
    *os << burial.name;
}

class DropEnclosedTest : public ::testing::TestWithParam<Burial> {};

TEST_P(DropEnclosedTest, KeepsOnlyWhatReachesTheSurface)
{
    MeshBuilder builder;
    GetParam().build(builder);
    const std::size_t before = builder.GetTriangleCount();
    builder.DropEnclosedTriangles();
    EXPECT_EQ(builder.GetTriangleCount(), GetParam().kept) << "of " << before;
    // A second pass finds nothing more: the solids keep their own (surface) triangles.
    builder.DropEnclosedTriangles();
    EXPECT_EQ(builder.GetTriangleCount(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, DropEnclosedTest,
    ::testing::Values(
        // A small box at the centre of a big one: all of it is hidden.
        Burial{"box inside a box",
               [](MeshBuilder& b) {
                   b.AddBox(MeshBuilder::Trs({0, 0, 0}, {}, Vector3(2)));
                   b.AddBox(MeshBuilder::Trs({0.2f, 0, 0}, {30, 40, 0}, Vector3(0.5f)));
               },
               12},
        // The inner part added first is dropped just the same (order does not matter).
        Burial{"sphere inside a later box",
               [](MeshBuilder& b) {
                   b.AddSphere(MeshBuilder::Trs({0, 0, 0}, {}, Vector3(0.5f)), Color::White(), 12, 8);
                   b.AddBox(MeshBuilder::Trs({0, 0, 0}, {}, Vector3(2)));
               },
               12},
        // A limb half in the body: the faces outside stay, the end cap inside goes. The cylinder
        // (12 segments: 24 side, 12 + 12 cap triangles) pokes out along +x; its side triangles
        // cross the body's face, so they stay; only the cap at x = 0.2 is buried.
        Burial{"cylinder half in a box",
               [](MeshBuilder& b) {
                   b.AddBox(MeshBuilder::Trs({0, 0, 0}, {}, Vector3(2)));
                   b.AddCylinder(MeshBuilder::Trs({1.2f, 0, 0}, {0, 0, 90}, {0.4f, 2, 0.4f}), Color::White(), 12);
               },
               12 + 24 + 12},
        // Parts that touch (a face on the other's face) or merely overlap their surfaces keep
        // every triangle: nothing lies deeper than the margin inside the other.
        Burial{"boxes face to face",
               [](MeshBuilder& b) {
                   b.AddBox(MeshBuilder::Trs({0, 0, 0}));
                   b.AddBox(MeshBuilder::Trs({1, 0, 0}));
               },
               24},
        Burial{"the same box twice",
               [](MeshBuilder& b) {
                   b.AddBox();
                   b.AddBox();
               },
               24},
        // A loose triangle inside a solid goes; a plane is no solid, so what lies under it stays.
        Burial{"loose triangle inside a sphere",
               [](MeshBuilder& b) {
                   b.AddSphere(MeshBuilder::Trs({0, 0, 0}, {}, Vector3(2)), Color::White(), 12, 8);
                   b.AddTriangle({0, 0, 0}, {0.3f, 0, 0}, {0, 0.3f, 0}, Color::White());
               },
               12 * 8 * 2 - 2 * 12},
        Burial{"box under a plane",
               [](MeshBuilder& b) {
                   b.AddPlane(MeshBuilder::Trs({0, 0, 0}, {}, Vector3(4)));
                   b.AddBox(MeshBuilder::Trs({0, -1, 0}, {}, Vector3(0.5f)));
               },
               2 + 12},
        // Through a mirroring transform the solid still winds outwards and still hides.
        Burial{"box inside a mirrored sphere",
               [](MeshBuilder& b) {
                   b.AddSphere(MeshBuilder::Trs({0, 0, 0}, {}, {-2, 2, 2}), Color::White(), 12, 8);
                   b.AddBox(MeshBuilder::Trs({0, 0, 0}, {}, Vector3(0.5f)));
               },
               12 * 8 * 2 - 2 * 12}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// What stays keeps its order and its part's colour, and the built mesh holds exactly it.
TEST(MeshBuilderTest, DropEnclosedKeepsTheOrderAndColoursOfWhatStays)
{
    const Color red = Color::Red(), blue{0, 0, 1, 1}, green{0, 1, 0, 1};
    MeshBuilder builder;
    builder.AddBox(MeshBuilder::Trs({0, 0, 0}, {}, Vector3(2)), red);
    builder.AddBox(MeshBuilder::Trs({0, 0, 0}, {}, Vector3(0.5f)), blue);  // buried
    builder.AddBox(MeshBuilder::Trs({5, 0, 0}), green);
    auto mesh = builder.DropEnclosedTriangles().Build();
    ASSERT_EQ(mesh->GetTriangleCount(), 24u);
    const auto& v = mesh->GetVertices();
    for (std::size_t i = 0; i < v.size(); ++i)
        EXPECT_EQ(v[i].color, DrawList2D::PackColor(i < 36 ? red : green)) << "vertex " << i;
}

}  // namespace
