/*
 * Builds flat-shaded triangles from primitives, loose triangles and existing meshes, and copies
 * them into a Mesh. The primitives lay out their shape in local space and send it through a Part,
 * which holds the transform and packed colour, to AddWorldTriangle, where normals are computed and
 * degenerate triangles dropped. Closed convex primitives also record their vertex range as a
 * solid. DropEnclosedTriangles uses those ranges to remove hidden triangles, so it sees only what
 * was added before it and belongs just before Build or BuildInto.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/render/DrawList2D.h"

namespace engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

Vector3 Apply(const Matrix4& m, const Vector3& p)
{
    return Vector3(m * Vector4(p, 1.0f));
}

// Rounds each byte to the nearest value: 255 at a tint of 0.5 gives 127.5, stored as 128. Clamping
// the tint keeps a result within 255, so it cannot spill into the next channel's bits.
std::uint32_t Modulate(std::uint32_t packed, const Color& tint)
{
    auto channel = [&](int shift, float t) {
        const float v = static_cast<float>((packed >> shift) & 0xffu) * math::Clamp01(t);
        return static_cast<std::uint32_t>(v + 0.5f) << shift;
    };
    return channel(0, tint.r) | channel(8, tint.g) | channel(16, tint.b) | channel(24, tint.a);
}

}  // namespace

// A point is scaled first, then rotated, then moved, because each factor is multiplied on the
// right.
Matrix4 MeshBuilder::Trs(const Vector3& position, const Vector3& eulerDegrees, const Vector3& scale)
{
    Matrix4 m = glm::translate(Matrix4(1.0f), position);
    m *= glm::mat4_cast(math::FromEuler(eulerDegrees));
    return glm::scale(m, scale);
}

MeshBuilder::Part MeshBuilder::BeginPart(const Matrix4& transform, const Color& color) const
{
    // A mirroring transform turns every triangle inside out; the part swaps its winding back.
    return {transform, glm::determinant(glm::mat3(transform)) < 0.0f, DrawList2D::PackColor(color)};
}

// The normal follows the winding, (b - a) x (c - a), so callers pass corners in outward order.
// Triangles share no vertices, which keeps the list in whole groups of three, as
// DropEnclosedTriangles expects.
void MeshBuilder::AddWorldTriangle(Vector3 a, Vector3 b, Vector3 c, std::uint32_t color)
{
    const Vector3 ab = b - a, ac = c - a;
    const Vector3 cross = glm::cross(ab, ac);
    // Both sides of the test below grow with the square of the size: right-angled legs of 0.001
    // compare 1e-6 with 2e-13, the same ratio as legs of 1. The negated form also drops triangles
    // with NaN corners.
    const float length = glm::length(cross);
    // Degenerate (collinear or collapsed) triangles have no facing and are dropped; the test is
    // relative so that small models keep their small faces.
    if (!(length > 1e-7f * (glm::dot(ab, ab) + glm::dot(ac, ac)))) return;
    const Vector3 normal = cross / length;
    _vertices.push_back({a, normal, color});
    _vertices.push_back({b, normal, color});
    _vertices.push_back({c, normal, color});
}

// Swapping the last two corners undoes the reversal by a mirroring transform, so the computed
// normal still points outward.
void MeshBuilder::AddPartTriangle(const Part& part, const Vector3& a, const Vector3& b, const Vector3& c)
{
    const Vector3 wa = Apply(part.transform, a), wb = Apply(part.transform, b), wc = Apply(part.transform, c);
    if (part.mirrored)
        AddWorldTriangle(wa, wc, wb, part.color);
    else
        AddWorldTriangle(wa, wb, wc, part.color);
}

// The corners run around the quad, which is cut along a-c. Adding the halves back to back lets
// DropEnclosedTriangles merge their planes.
void MeshBuilder::AddPartQuad(const Part& part, const Vector3& a, const Vector3& b, const Vector3& c,
                              const Vector3& d)
{
    AddPartTriangle(part, a, b, c);
    AddPartTriangle(part, a, c, d);
}

MeshBuilder& MeshBuilder::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color)
{
    AddWorldTriangle(a, b, c, DrawList2D::PackColor(color));
    return *this;
}

MeshBuilder& MeshBuilder::AddBox(const Matrix4& transform, const Color& color)
{
    const std::size_t first = _vertices.size();
    const Part part = BeginPart(transform, color);
    // Each face: its normal n and two half edges u, v with u x v = n.
    struct Face {
        Vector3 n, u, v;
    };
    static constexpr std::array<Face, 6> faces{{
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    }};
    for (const Face& f : faces) {
        // For the +x face the corners are (0.5, -0.5, -0.5), (0.5, 0.5, -0.5), (0.5, 0.5, 0.5) and
        // (0.5, -0.5, 0.5), which wind outward because u x v = n.
        const Vector3 c = f.n * 0.5f, u = f.u * 0.5f, v = f.v * 0.5f;
        AddPartQuad(part, c - u - v, c + u - v, c + u + v, c - u + v);
    }
    EndSolid(first);
    return *this;
}

// Each row is a height and a radius, listed from top to bottom; the opposite order would turn the
// faces inward. With 4 segments and rows (0.5, 0), (0, 0.5), (-0.5, 0), each band keeps 4 of its 8
// triangles, giving an octahedron.
void MeshBuilder::AddLatitudeRows(const Part& part, const std::vector<std::pair<float, float>>& rows, int segments)
{
    segments = std::max(segments, 3);
    auto point = [&](std::size_t row, int j) {
        // The modulo gives the last column exactly the first one's angle, so the seam closes
        // without a rounding gap.
        const float phi = 2.0f * Pi * static_cast<float>(j % segments) / static_cast<float>(segments);
        const auto [y, r] = rows[row];
        return Vector3(r * std::cos(phi), y, r * std::sin(phi));
    };
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        for (int j = 0; j < segments; ++j) {
            // Row i is above row i + 1; the pole rows collapse to a point and their degenerate
            // halves are dropped.
            AddPartTriangle(part, point(i + 1, j), point(i, j), point(i, j + 1));
            AddPartTriangle(part, point(i + 1, j), point(i, j + 1), point(i + 1, j + 1));
        }
    }
}

MeshBuilder& MeshBuilder::AddSphere(const Matrix4& transform, const Color& color, int segments, int rings)
{
    const std::size_t first = _vertices.size();
    rings = std::max(rings, 2);
    std::vector<std::pair<float, float>> rows;
    for (int i = 0; i <= rings; ++i) {
        const float theta = Pi * static_cast<float>(i) / static_cast<float>(rings);
        const bool pole = i == 0 || i == rings;  // sin(pi) is not quite 0 in floats
        rows.emplace_back(0.5f * std::cos(theta), pole ? 0.0f : 0.5f * std::sin(theta));
    }
    AddLatitudeRows(BeginPart(transform, color), rows, segments);
    EndSolid(first);
    return *this;
}

// The height includes both caps: height 2 and radius 0.5 give a halfCylinder of 0.5 and poles at y
// = 1 and -1. A height below twice the radius gives a full sphere of that radius, taller than
// asked. A radius of 0 or less collapses every triangle, so nothing is added.
MeshBuilder& MeshBuilder::AddCapsule(const Matrix4& transform, const Color& color, float radius, float height,
                                     int segments, int rings)
{
    const std::size_t first = _vertices.size();
    rings = std::max(rings, 1);
    radius = std::max(radius, 0.0f);
    const float halfCylinder = std::max(height * 0.5f - radius, 0.0f);
    std::vector<std::pair<float, float>> rows;
    for (int i = 0; i <= rings; ++i) {  // top half sphere, pole to equator
        const float theta = 0.5f * Pi * static_cast<float>(i) / static_cast<float>(rings);
        rows.emplace_back(halfCylinder + radius * std::cos(theta), radius * std::sin(theta));
    }
    // The equator is listed twice, and the band between its two rows is the cylinder's wall.
    // Without a cylinder the rows coincide and that band is dropped as degenerate.
    for (int i = 0; i <= rings; ++i) {  // bottom half sphere, equator to pole
        const float theta = 0.5f * Pi + 0.5f * Pi * static_cast<float>(i) / static_cast<float>(rings);
        rows.emplace_back(-halfCylinder + radius * std::cos(theta), i == rings ? 0.0f : radius * std::sin(theta));
    }
    AddLatitudeRows(BeginPart(transform, color), rows, segments);
    EndSolid(first);
    return *this;
}

MeshBuilder& MeshBuilder::AddIcoSphere(const Matrix4& transform, const Color& color, int subdivisions)
{
    const std::size_t first = _vertices.size();
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<Vector3> v{{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                           {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    using Tri = std::array<Vector3, 3>;
    std::vector<Tri> tris;
    static constexpr int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                         {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                         {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                         {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (const auto& f : faces)
        tris.push_back({glm::normalize(v[f[0]]), glm::normalize(v[f[1]]), glm::normalize(v[f[2]])});
    // Each pass splits a triangle into four of the same winding and pushes the edge midpoints out
    // to the unit sphere: 20, 80, 320 triangles after 0, 1, 2 passes, and at most 20480.
    for (int s = 0; s < std::clamp(subdivisions, 0, 5); ++s) {
        std::vector<Tri> finer;
        finer.reserve(tris.size() * 4);
        for (const Tri& tri : tris) {
            const Vector3 ab = glm::normalize(tri[0] + tri[1]), bc = glm::normalize(tri[1] + tri[2]),
                          ca = glm::normalize(tri[2] + tri[0]);
            finer.push_back({tri[0], ab, ca});
            finer.push_back({tri[1], bc, ab});
            finer.push_back({tri[2], ca, bc});
            finer.push_back({ab, bc, ca});
        }
        tris.swap(finer);
    }
    const Part part = BeginPart(transform, color);
    // The subdivision worked at radius 1; halving gives the diameter of 1 that AddSphere has too.
    for (const Tri& tri : tris) AddPartTriangle(part, tri[0] * 0.5f, tri[1] * 0.5f, tri[2] * 0.5f);
    EndSolid(first);
    return *this;
}

MeshBuilder& MeshBuilder::AddCylinder(const Matrix4& transform, const Color& color, int segments)
{
    const std::size_t first = _vertices.size();
    segments = std::max(segments, 3);
    const Part part = BeginPart(transform, color);
    auto ring = [&](int j, float y) {
        const float phi = 2.0f * Pi * static_cast<float>(j % segments) / static_cast<float>(segments);
        return Vector3(0.5f * std::cos(phi), y, 0.5f * std::sin(phi));
    };
    const Vector3 top(0, 0.5f, 0), bottom(0, -0.5f, 0);
    for (int j = 0; j < segments; ++j) {
        AddPartQuad(part, ring(j, -0.5f), ring(j, 0.5f), ring(j + 1, 0.5f), ring(j + 1, -0.5f));
        // The caps go around in opposite directions, since one must face +y and the other -y.
        AddPartTriangle(part, top, ring(j + 1, 0.5f), ring(j, 0.5f));
        AddPartTriangle(part, bottom, ring(j, -0.5f), ring(j + 1, -0.5f));
    }
    EndSolid(first);
    return *this;
}

MeshBuilder& MeshBuilder::AddCone(const Matrix4& transform, const Color& color, int segments)
{
    const std::size_t first = _vertices.size();
    segments = std::max(segments, 3);
    const Part part = BeginPart(transform, color);
    auto ring = [&](int j) {
        const float phi = 2.0f * Pi * static_cast<float>(j % segments) / static_cast<float>(segments);
        return Vector3(0.5f * std::cos(phi), -0.5f, 0.5f * std::sin(phi));
    };
    const Vector3 apex(0, 0.5f, 0), bottom(0, -0.5f, 0);
    for (int j = 0; j < segments; ++j) {
        // The side narrows to a single point, so one triangle a segment closes it.
        AddPartTriangle(part, ring(j), apex, ring(j + 1));
        AddPartTriangle(part, bottom, ring(j), ring(j + 1));
    }
    EndSolid(first);
    return *this;
}

// A unit square at y = 0; 4 subdivisions give steps of 0.25 and 2 x 4 x 4 = 32 triangles. A flat
// sheet has no inside, so it records no solid.
MeshBuilder& MeshBuilder::AddPlane(const Matrix4& transform, const Color& color, int subdivisions)
{
    subdivisions = std::max(subdivisions, 1);
    const Part part = BeginPart(transform, color);
    const float step = 1.0f / static_cast<float>(subdivisions);
    for (int i = 0; i < subdivisions; ++i) {
        for (int k = 0; k < subdivisions; ++k) {
            const float x0 = -0.5f + step * static_cast<float>(i), z0 = -0.5f + step * static_cast<float>(k);
            // Half edges u = +z, v = +x, so that u x v = +y.
            AddPartQuad(part, {x0, 0, z0}, {x0, 0, z0 + step}, {x0 + step, 0, z0 + step}, {x0 + step, 0, z0});
        }
    }
    return *this;
}

// Reading the vertices makes a deferred mesh generate itself. Normals are computed anew from the
// moved corners, which keeps them right under uneven scale, and the first corner's colour serves
// the whole triangle. No solid is recorded, because the mesh need not be convex.
MeshBuilder& MeshBuilder::AddMesh(const Mesh& mesh, const Matrix4& transform, const Color& tint)
{
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    const auto& vertices = mesh.GetVertices();
    const auto& indices = mesh.GetIndices();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const MeshVertex& a = vertices[indices[i]];
        const MeshVertex& b = vertices[indices[i + (mirrored ? 2 : 1)]];
        const MeshVertex& c = vertices[indices[i + (mirrored ? 1 : 2)]];
        AddWorldTriangle(Apply(transform, a.position), Apply(transform, b.position), Apply(transform, c.position),
                         Modulate(a.color, tint));
    }
    return *this;
}

// A range left empty by degenerate triangles is skipped, since a hull starts from its first
// vertex. Primitives append at the end, so the ranges ascend without overlap, as the owner search
// in DropEnclosedTriangles needs.
void MeshBuilder::EndSolid(std::size_t first)
{
    if (_vertices.size() > first) _solids.push_back({first, _vertices.size()});
}

// Removes each triangle whose three corners all lie inside one solid other than its own. A
// triangle hidden only by two solids together stays. The hulls are complete before anything is
// removed, so a solid that loses faces still hides others.
MeshBuilder& MeshBuilder::DropEnclosedTriangles()
{
    // Each solid as the planes of its faces (outward normal n, offset d: inside where n.p < d) and
    // its bounding box; a convex solid holds a triangle when it holds the triangle's corners.
    struct Hull {
        std::vector<Vector4> planes;
        Vector3 min, max;
        float margin;
    };
    std::vector<Hull> hulls;
    hulls.reserve(_solids.size());
    for (const Solid& solid : _solids) {
        Hull& hull = hulls.emplace_back();
        hull.min = hull.max = _vertices[solid.first].position;
        for (std::size_t v = solid.first; v < solid.end; ++v) {
            hull.min = glm::min(hull.min, _vertices[v].position);
            hull.max = glm::max(hull.max, _vertices[v].position);
        }
        // A corner must lie deeper than this behind every face, so triangles flush with another
        // solid's surface stay. For a unit cube the diagonal is about 1.73 and the margin 0.0017.
        hull.margin = 1e-3f * glm::length(hull.max - hull.min);
        for (std::size_t v = solid.first; v < solid.end; v += 3) {
            const Vector4 plane(_vertices[v].normal, glm::dot(_vertices[v].normal, _vertices[v].position));
            if (hull.planes.empty() || hull.planes.back() != plane) hull.planes.push_back(plane);  // a quad's halves
        }
    }
    const auto holds = [](const Hull& hull, const Vector3& p) {
        if (glm::any(glm::lessThan(p, hull.min)) || glm::any(glm::greaterThan(p, hull.max))) return false;
        for (const Vector4& plane : hull.planes)
            if (!(glm::dot(Vector3(plane), p) < plane.w - hull.margin)) return false;
        return true;
    };

    std::vector<MeshVertex> kept;
    kept.reserve(_vertices.size());
    // Only this copy is rewritten in the loop, because the owner search compares the old ranges
    // with v. With boxes at 0-36 and 36-72, losing two triangles of the first makes its range 0-30
    // and starts the second at 30.
    std::vector<Solid> solids = _solids;
    std::size_t owner = 0;  // the solid of the triangle at hand, or the first solid after it
    for (std::size_t v = 0; v + 2 < _vertices.size(); v += 3) {
        while (owner < _solids.size() && _solids[owner].end <= v) ++owner;
        if (owner < _solids.size() && _solids[owner].first == v) solids[owner].first = kept.size();
        bool enclosed = false;
        for (std::size_t s = 0; s < hulls.size() && !enclosed; ++s) {
            // For a loose triangle, owner names a later solid; the check on first keeps that solid
            // in the test.
            if (s == owner && _solids[s].first <= v) continue;  // a solid's own faces lie on its surface
            enclosed = holds(hulls[s], _vertices[v].position) && holds(hulls[s], _vertices[v + 1].position) &&
                       holds(hulls[s], _vertices[v + 2].position);
        }
        if (!enclosed) kept.insert(kept.end(), _vertices.begin() + static_cast<std::ptrdiff_t>(v),
                                   _vertices.begin() + static_cast<std::ptrdiff_t>(v + 3));
        if (owner < _solids.size() && _solids[owner].end == v + 3) solids[owner].end = kept.size();
    }
    _vertices = std::move(kept);
    _solids = std::move(solids);
    return *this;
}

std::shared_ptr<Mesh> MeshBuilder::Build() const
{
    auto mesh = std::make_shared<Mesh>();
    BuildInto(*mesh);
    return mesh;
}

// Replaces the mesh's content and leaves the builder unchanged. The indices just count up, as no
// vertex is shared. MarkChanged comes last because it takes the bounds from the finished vertices.
void MeshBuilder::BuildInto(Mesh& mesh) const
{
    mesh.GetVertices() = _vertices;
    auto& indices = mesh.GetIndices();
    indices.resize(_vertices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint32_t>(i);
    mesh.MarkChanged();
}

}  // namespace engine
