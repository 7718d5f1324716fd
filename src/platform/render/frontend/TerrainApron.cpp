#include "platform/render/frontend/TerrainApron.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace hh {

namespace {

/// The apron's rings: metres out from the edge, and how much of the edge's height above the
/// horizon plane is left there. The first steps are short, so the ground rolls on a while
/// before it flattens.
constexpr std::array<float, 4> kOut = {0, 60, 300, TerrainApron::kReach};
constexpr std::array<float, 4> kKeep = {1, 0.55f, 0.15f, 0};

} // namespace

MeshData TerrainApron::mesh(const TerrainView& t) {
    MeshData mesh;
    const int n = t.resolution;
    if (!t.heights || n < 2 || t.heights->size() != static_cast<std::size_t>(n) * n) return mesh;
    const std::vector<float>& heights = *t.heights;
    const float cellX = t.size.x / (n - 1), cellZ = t.size.z / (n - 1);
    const auto height = [&](int x, int z) {
        return heights[static_cast<std::size_t>(z) * n + static_cast<std::size_t>(x)];
    };
    // The edge's samples once round, every kStep-th and each corner, in order.
    std::vector<std::array<int, 2>> edge;
    const int last = n - 1;
    const auto side = [&](int x0, int z0, int dx, int dz) {
        for (int i = 0; i < last; i += kStep)
            edge.push_back({x0 + dx * i, z0 + dz * i});
    };
    side(0, 0, 1, 0);
    side(last, 0, 0, 1);
    side(last, last, -1, 0);
    side(0, last, 0, -1);
    float lowest = height(0, 0);
    for (const auto& [x, z] : edge)
        lowest = std::min(lowest, height(x, z));
    const Vector3 middle{t.size.x * 0.5f, 0, t.size.z * 0.5f};
    const auto normalAt = [&](int x, int z) {
        const int xl = std::max(x - 1, 0), xr = std::min(x + 1, last);
        const int zl = std::max(z - 1, 0), zr = std::min(z + 1, last);
        const float dx = (height(xr, z) - height(xl, z)) / ((xr - xl) * cellX);
        const float dz = (height(x, zr) - height(x, zl)) / ((zr - zl) * cellZ);
        return Vector3{-dx, 1, -dz}.normalized();
    };
    // Each ring's points lie outward from the terrain's middle, so rings never fold over.
    const std::size_t around = edge.size();
    for (std::size_t ring = 0; ring < kOut.size(); ++ring)
        for (const auto& [x, z] : edge) {
            const Vector3 at{x * cellX, height(x, z), z * cellZ};
            Vector3 out = at - middle;
            out.y = 0;
            out = out.normalized();
            const float keep = kKeep[ring];
            Vector3 local = at + out * kOut[ring];
            local.y = lowest + (at.y - lowest) * keep;
            if (ring == 0) {
                // The inner ring a cell inside the edge, tucked under the ground there.
                const int xi = x == 0 ? 1 : x == last ? last - 1 : x;
                const int zi = z == 0 ? 1 : z == last ? last - 1 : z;
                local = at - out * std::min(cellX, cellZ);
                local.y = std::min(at.y, height(xi, zi)) - kTuck;
            }
            const Vector3 normal =
                (normalAt(x, z) * keep + Vector3::up() * (1 - keep)).normalized();
            mesh.positions.push_back(t.origin + t.rotation * local);
            mesh.normals.push_back(t.rotation * normal);
            mesh.uvs.push_back({static_cast<float>(x) / last, static_cast<float>(z) / last});
        }
    // Wound so that the faces point up, as the terrain's do: (b - a) x (c - a) upward in the
    // terrain's own frame.
    const Quaternion back = t.rotation.inverse();
    const auto upward = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3 pa = back * mesh.positions[a], pb = back * mesh.positions[b],
                      pc = back * mesh.positions[c];
        const Vector3 u = pb - pa, v = pc - pa;
        if (u.z * v.x - u.x * v.z >= 0)
            mesh.indices.insert(mesh.indices.end(), {a, b, c});
        else
            mesh.indices.insert(mesh.indices.end(), {a, c, b});
    };
    for (std::size_t ring = 0; ring + 1 < kOut.size(); ++ring)
        for (std::size_t k = 0; k < around; ++k) {
            const auto i = static_cast<std::uint32_t>(ring * around + k);
            const auto j = static_cast<std::uint32_t>(ring * around + (k + 1) % around);
            const auto i2 = static_cast<std::uint32_t>(i + around),
                       j2 = static_cast<std::uint32_t>(j + around);
            upward(i, j, i2);
            upward(j, j2, i2);
        }
    return mesh;
}

} // namespace hh
