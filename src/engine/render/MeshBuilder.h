#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

// Builds one flat-shaded mesh out of primitives, each with its own transform and colour, so that a
// procedural model is a single mesh and a single draw call.
//
// The primitives, before their transform (y is up):
// - box: 1 x 1 x 1, centred on the origin
// - sphere: diameter 1, centred (UV sphere of `segments` around and `rings` from pole to pole, or an
//   icosphere subdivided `subdivisions` times)
// - capsule: diameter 2 x radius, total height `height` along y (a cylinder between two half spheres)
// - cylinder: diameter 1, height 1 along y, centred
// - cone: base of diameter 1 at y = -0.5, apex at y = +0.5
// - plane: 1 x 1 in the xz plane facing +y, `subdivisions` x `subdivisions` quads
// Every triangle keeps (b - a) x (c - a) pointing outwards, also under mirroring transforms.
class MeshBuilder {
public:
    MeshBuilder& AddBox(const Matrix4& transform = Matrix4(1.0f), const Color& color = Color::White());
    MeshBuilder& AddSphere(const Matrix4& transform = Matrix4(1.0f), const Color& color = Color::White(),
                           int segments = 12, int rings = 8);
    MeshBuilder& AddIcoSphere(const Matrix4& transform = Matrix4(1.0f), const Color& color = Color::White(),
                              int subdivisions = 1);
    MeshBuilder& AddCapsule(const Matrix4& transform = Matrix4(1.0f), const Color& color = Color::White(),
                            float radius = 0.5f, float height = 2.0f, int segments = 12, int rings = 3);
    MeshBuilder& AddCylinder(const Matrix4& transform = Matrix4(1.0f), const Color& color = Color::White(),
                             int segments = 12);
    MeshBuilder& AddCone(const Matrix4& transform = Matrix4(1.0f), const Color& color = Color::White(),
                         int segments = 12);
    MeshBuilder& AddPlane(const Matrix4& transform = Matrix4(1.0f), const Color& color = Color::White(),
                          int subdivisions = 1);
    // A copy of another mesh's triangles, transformed, their colours multiplied by `tint`.
    MeshBuilder& AddMesh(const Mesh& mesh, const Matrix4& transform = Matrix4(1.0f),
                         const Color& tint = Color::White());
    // One triangle in the builder's space (no part transform); degenerate triangles are dropped.
    MeshBuilder& AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color);

    // Drops the triangles that lie wholly inside one of the closed primitives added so far (box,
    // spheres, capsule, cylinder, cone; not planes, triangles or copied meshes): a part buried in
    // another, such as the root of a limb inside a body. Those are never seen from outside the
    // model, as long as its material is opaque; every triangle that can be seen stays, in its order.
    // A triangle counts as inside only when its corners lie deeper than a thousandth of the
    // primitive's size below every face, so faces on or near a surface (touching parts) all stay.
    MeshBuilder& DropEnclosedTriangles();

    std::size_t GetTriangleCount() const { return _vertices.size() / 3; }
    std::shared_ptr<Mesh> Build() const;
    // The same triangles into an existing mesh (a deferred mesh's generator), replacing its own.
    void BuildInto(Mesh& mesh) const;
    void Clear()
    {
        _vertices.clear();
        _solids.clear();
    }

    // Transform of a part: translation, then Euler rotation in degrees, then scale.
    static Matrix4 Trs(const Vector3& position, const Vector3& eulerDegrees = {0, 0, 0},
                       const Vector3& scale = {1, 1, 1});

private:
    struct Part {
        Matrix4 transform;
        bool mirrored;
        std::uint32_t color;
    };
    Part BeginPart(const Matrix4& transform, const Color& color) const;
    void AddPartTriangle(const Part& part, const Vector3& a, const Vector3& b, const Vector3& c);
    void AddPartQuad(const Part& part, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d);
    void AddWorldTriangle(Vector3 a, Vector3 b, Vector3 c, std::uint32_t color);
    // Rows of latitude from top to bottom, joined ring to ring (spheres and capsules).
    void AddLatitudeRows(const Part& part, const std::vector<std::pair<float, float>>& rows, int segments);

    // Runs of _vertices that form one closed convex primitive.
    struct Solid {
        std::size_t first = 0, end = 0;
    };
    // Records the vertices added since `first` as one closed convex primitive.
    void EndSolid(std::size_t first);

    std::vector<MeshVertex> _vertices;
    std::vector<Solid> _solids;
};

}  // namespace engine
