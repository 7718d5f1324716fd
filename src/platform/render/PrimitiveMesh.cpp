#include "platform/render/PrimitiveMesh.hpp"

#include <cmath>
#include <numbers>

namespace hh {

namespace {

void addTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, Vector3 out) {
    Vector3 n = cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (dot(n, out) >= 0)
        m.indices.insert(m.indices.end(), {a, b, c});
    else
        m.indices.insert(m.indices.end(), {a, c, b});
}

std::uint32_t addVertex(MeshData& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// A flat rectangle from `corner` along `u` and `v`, facing `normal`.
void addQuad(MeshData& m, Vector3 corner, Vector3 u, Vector3 v, Vector3 normal) {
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
        Vector3 n = axes[i], u = axes[(i + 1) % 3], v = axes[(i + 2) % 3];
        for (float side : {1.0f, -1.0f}) {
            Vector3 normal = n * side;
            addQuad(m, normal * 0.5f - u * 0.5f - v * 0.5f, u, v, normal);
        }
    }
    return m;
}

MeshData cylinder() {
    constexpr int kSides = 24;
    constexpr float kRadius = 0.5f, kHalfHeight = 1.0f;
    MeshData m;
    for (int i = 0; i < kSides; ++i) {
        float a0 = 2 * std::numbers::pi_v<float> * i / kSides;
        float a1 = 2 * std::numbers::pi_v<float> * (i + 1) / kSides;
        Vector3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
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
    addQuad(m, {-0.5f, -0.5f, 0}, Vector3::right(), Vector3::up(), -Vector3::forward());
    return m;
}

} // namespace

std::optional<MeshData> primitiveMesh(std::string_view path) {
    if (path == "primitive:box") return box();
    if (path == "primitive:cylinder") return cylinder();
    if (path == "primitive:plane") return plane();
    if (path == "primitive:quad") return quad();
    return std::nullopt;
}

} // namespace hh
