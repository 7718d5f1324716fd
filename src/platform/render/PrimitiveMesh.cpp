/*
 * Builds the built-in meshes from code and measures the bounds of a mesh. The shapes are put
 * together from quads, bands and rings, which append vertices and then triangles to one growing
 * mesh. Triangle winding is settled in a single place from the direction a face should look, so
 * the shape code need not order its corners. Each lookup by name builds a new mesh.
 */
#include "platform/render/PrimitiveMesh.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hh {

namespace {

// Keeps the order a, b, c when the cross product of the edges points along `out`, and otherwise
// swaps b and c. A triangle without area gives a zero product and keeps its order.
void addTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, Vector3 out) {
    Vector3 n = cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (dot(n, out) >= 0)
        m.indices.insert(m.indices.end(), {a, b, c});
    else
        m.indices.insert(m.indices.end(), {a, c, b});
}

// The three arrays grow together, so the returned index is valid in all of them; pushing to one
// alone would shift every later vertex.
std::uint32_t addVertex(MeshData& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// A flat rectangle from `corner` along `u` and `v`, facing `normal`.
void addQuad(MeshData& m, Vector3 corner, Vector3 u, Vector3 v, Vector3 normal) {
    // Each quad has four vertices of its own, so faces that meet at an edge keep separate normals
    // and the edge looks sharp.
    std::uint32_t a = addVertex(m, corner, normal, {0, 0});
    std::uint32_t b = addVertex(m, corner + u, normal, {1, 0});
    std::uint32_t c = addVertex(m, corner + u + v, normal, {1, 1});
    std::uint32_t d = addVertex(m, corner + v, normal, {0, 1});
    addTriangle(m, a, b, c, normal);
    addTriangle(m, a, c, d, normal);
}

MeshData box() {
    MeshData m;
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int i = 0; i < 3; ++i) {
        // The other two axes follow in cyclic order: for i = 1 the normal is up, u is forward and
        // v is right. Six faces of four vertices make 24 vertices and 36 indices.
        Vector3 n = axes[i], u = axes[(i + 1) % 3], v = axes[(i + 2) % 3];
        for (float side : {1.0f, -1.0f}) {
            Vector3 normal = n * side;
            addQuad(m, normal * 0.5f - u * 0.5f - v * 0.5f, u, v, normal);
        }
    }
    return m;
}

// The cylinder is 1 across and 2 tall, centred on the origin. Each of the 24 sides adds four wall
// vertices and three for each cap, 240 in all.
MeshData cylinder() {
    constexpr int kSides = 24;
    constexpr float kRadius = 0.5f, kHalfHeight = 1.0f;
    MeshData m;
    for (int i = 0; i < kSides; ++i) {
        float a0 = 2 * std::numbers::pi_v<float> * i / kSides;
        float a1 = 2 * std::numbers::pi_v<float> * (i + 1) / kSides;
        // Neighbouring wall strips compute the same normal on their common edge, so the wall
        // shades as round although it is made of flat strips.
        Vector3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        // Strips share no vertices, so the last one can run from 23/24 to 1 while the first starts
        // at 0, with no jump back inside a strip.
        float u0 = static_cast<float>(i) / kSides, u1 = static_cast<float>(i + 1) / kSides;
        std::uint32_t b0 = addVertex(m, n0 * kRadius - Vector3::up() * kHalfHeight, n0, {u0, 0});
        std::uint32_t b1 = addVertex(m, n1 * kRadius - Vector3::up() * kHalfHeight, n1, {u1, 0});
        std::uint32_t t1 = addVertex(m, n1 * kRadius + Vector3::up() * kHalfHeight, n1, {u1, 1});
        std::uint32_t t0 = addVertex(m, n0 * kRadius + Vector3::up() * kHalfHeight, n0, {u0, 1});
        Vector3 out = (n0 + n1) * 0.5f;
        addTriangle(m, b0, b1, t1, out);
        addTriangle(m, b0, t1, t0, out);
        for (float side : {1.0f, -1.0f}) {
            Vector3 up = Vector3::up() * side;
            // The cap shows a circle cut from the middle of the texture: the centre is at (0.5,
            // 0.5), and a rim point at +x is at (1, 0.5).
            std::uint32_t c = addVertex(m, up * kHalfHeight, up, {0.5f, 0.5f});
            std::uint32_t p0 = addVertex(m, n0 * kRadius + up * kHalfHeight, up,
                                         {0.5f + n0.x * 0.5f, 0.5f + n0.z * 0.5f});
            std::uint32_t p1 = addVertex(m, n1 * kRadius + up * kHalfHeight, up,
                                         {0.5f + n1.x * 0.5f, 0.5f + n1.z * 0.5f});
            addTriangle(m, c, p0, p1, up);
        }
    }
    return m;
}

// The band of a cylinder about the x axis from `x0` to `x1` at `radius`, between angles a0
// and a1, facing `outward` (true: away from the axis).
void addBand(MeshData& m, float x0, float x1, float radius, float a0, float a1, bool outward) {
    const Vector3 r0{0, std::cos(a0), std::sin(a0)}, r1{0, std::cos(a1), std::sin(a1)};
    // One normal, halfway between the two edges, serves the whole strip, so bands look faceted,
    // unlike the cylinder's wall.
    const Vector3 n = (r0 + r1).normalized() * (outward ? 1.0f : -1.0f);
    addQuad(m, Vector3{x0, 0, 0} + r0 * radius, Vector3{x1 - x0, 0, 0}, (r1 - r0) * radius, n);
}

// A flat ring at `x` from radius `inner` to `outer`, between angles a0 and a1, facing `side`.
void addRing(MeshData& m, float x, float inner, float outer, float a0, float a1, float side) {
    const Vector3 r0{0, std::cos(a0), std::sin(a0)}, r1{0, std::cos(a1), std::sin(a1)};
    const Vector3 base{x, 0, 0}, n{side, 0, 0};
    std::uint32_t a = addVertex(m, base + r0 * inner, n, {0.5f + r0.z * 0.5f, 0.5f + r0.y * 0.5f});
    std::uint32_t b = addVertex(m, base + r0 * outer, n, {0.5f + r0.z, 0.5f + r0.y});
    std::uint32_t c = addVertex(m, base + r1 * outer, n, {0.5f + r1.z, 0.5f + r1.y});
    std::uint32_t d = addVertex(m, base + r1 * inner, n, {0.5f + r1.z * 0.5f, 0.5f + r1.y * 0.5f});
    addTriangle(m, a, b, c, n);
    // With an inner radius of 0, a and d are both the centre and the first triangle already fills
    // the sector; a second would have no area.
    if (inner > 0) addTriangle(m, a, c, d, n);
}

// A tyre 1 m across and 0.4 m wide on the x axis with block tread (the first sub-mesh) round
// a dished rim (the second), so a rolling wheel shows its turn.
MeshData wheel() {
    constexpr int kLugs = 20, kSteps = 2 * kLugs;
    constexpr float kOuter = 0.5f, kGroove = 0.465f, kBead = 0.3f, kHalfWidth = 0.2f;
    constexpr float kDish = 0.06f, kHub = 0.08f;
    // Forty steps of 9 degrees, lugs and grooves in turn.
    const float step = 2 * std::numbers::pi_v<float> / kSteps;
    MeshData m;
    for (int i = 0; i < kSteps; ++i) {
        const float a0 = step * i, a1 = step * (i + 1);
        // Lugs on even steps, each a block standing on the groove floor.
        const float r = i % 2 == 0 ? kOuter : kGroove;
        addBand(m, -kHalfWidth, kHalfWidth, r, a0, a1, true);
        for (float side : {1.0f, -1.0f})
            addRing(m, side * kHalfWidth, kBead, r, a0, a1, side);
        // Only lugs get end walls, 0.035 high, from the groove floor to the outer radius. They
        // also close the grooves on either side.
        if (i % 2 == 0) {
            for (float a : {a0, a1}) {
                const Vector3 radial{0, std::cos(a), std::sin(a)};
                const Vector3 tangent{0, -std::sin(a), std::cos(a)};
                // The tangent points towards growing angles, so the wall at a0 faces against it
                // and the wall at a1 along it, both away from the lug.
                addQuad(m, Vector3{-kHalfWidth, 0, 0} + radial * kGroove,
                        Vector3{2 * kHalfWidth, 0, 0}, radial * (kOuter - kGroove),
                        a == a0 ? -tangent : tangent);
            }
        }
    }
    // This count is the border between the sub-meshes, so all tyre triangles must be added above
    // it and all rim triangles below: 20 lug steps of 30 indices and 20 groove steps of 18 make
    // 960.
    const auto tyre = static_cast<std::uint32_t>(m.indices.size());
    for (int i = 0; i < kSteps; ++i) {
        const float a0 = step * i, a1 = step * (i + 1);
        for (float side : {1.0f, -1.0f}) {
            // The barrel from the bead in to the dish, then the dish and a hub standing out.
            const float outerX = side * kHalfWidth, dishX = side * (kHalfWidth - kDish);
            // On the side at -x the dish has the larger x (-0.14 against -0.2), so min and max
            // keep x0 below x1 and the texture runs along +x on both sides.
            addBand(m, std::min(outerX, dishX), std::max(outerX, dishX), kBead, a0, a1, false);
            addRing(m, dishX, kHub, kBead, a0, a1, side);
            addBand(m, std::min(dishX, outerX * 0.9f), std::max(dishX, outerX * 0.9f), kHub, a0, a1,
                    true);
            addRing(m, outerX * 0.9f, 0, kHub, a0, a1, side);
        }
    }
    const auto total = static_cast<std::uint32_t>(m.indices.size());
    // Each pair is a first index and a count. The rim adds 21 indices per step and side, so the
    // second pair is 960 and 1680.
    m.subMeshes = {{0, tyre}, {tyre, total - tyre}};
    return m;
}

// A square from -5 to 5 in x and z, facing up. Each of its 100 cells spans the full 0..1 uvs, so a
// texture repeats ten times each way.
MeshData plane() {
    constexpr int kCells = 10;
    MeshData m;
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x)
            addQuad(m, {x - 5.0f, 0, z - 5.0f}, Vector3::right(), Vector3::forward(),
                    Vector3::up());
    return m;
}

MeshData quad() {
    MeshData m;
    // The quad is centred on the origin and faces -z.
    addQuad(m, {-0.5f, -0.5f, 0}, Vector3::right(), Vector3::up(), -Vector3::forward());
    return m;
}

} // namespace

MeshBounds MeshData::bounds() const {
    if (positions.empty()) return {};
    // Starting from the first vertex, not from zero, keeps the origin out of the bounds of a mesh
    // that lies away from it.
    MeshBounds b{positions.front(), positions.front()};
    for (const Vector3& p : positions) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
    return b;
}

// The whole name must match exactly, prefix included. Only the wheel fills subMeshes here.
std::optional<MeshData> primitiveMesh(std::string_view path) {
    if (path == "primitive:box") return box();
    if (path == "primitive:cylinder") return cylinder();
    if (path == "primitive:wheel") return wheel();
    if (path == "primitive:plane") return plane();
    if (path == "primitive:quad") return quad();
    return std::nullopt;
}

} // namespace hh
