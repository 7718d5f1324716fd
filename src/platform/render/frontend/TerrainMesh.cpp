/*
 * Turns one chunk at one level of detail into a mesh: a grid of surface vertices first, then four
 * skirts copied from the grid's edges. samplesAlong picks the rows and columns, and the grid and
 * skirts are both indexed from those picks. terrainChunkBytes works out the same vertex and index
 * counts by arithmetic alone, so a change to the mesh's layout must be made there too.
 */
#include "platform/render/frontend/TerrainMesh.hpp"

#include <algorithm>
#include <cmath>

namespace hh {

namespace {

/// The sample indices along one side of a chunk at a level: every step-th, and the last.
std::vector<int> samplesAlong(int first, int cells, int lod) {
    const int step = 1 << lod;
    std::vector<int> out;
    // The far border is added after the loop, so it is sampled even when the step does not divide
    // the chunk: 10 cells at level 2 give offsets 0, 4, 8 and 10.
    for (int i = 0; i < cells; i += step)
        out.push_back(first + i);
    out.push_back(first + cells);
    return out;
}

std::size_t countAlong(int cells, int lod) {
    const int step = 1 << lod;
    // Must agree with samplesAlong: 10 cells at a step of 4 give (10 + 3) / 4 + 1 = 4 samples.
    return static_cast<std::size_t>((cells + step - 1) / step + 1);
}

} // namespace

std::size_t terrainChunkBytes(const TerrainChunk& c, int lod) {
    const std::size_t nx = countAlong(c.cellsX, lod), nz = countAlong(c.cellsZ, lod);
    const std::size_t rim = 2 * (nx + nz);
    const std::size_t vertices = nx * nz + rim;
    // Six indices for each grid cell and twelve for each skirt segment. A chunk of 32 by 32 cells
    // at level 0 has 1221 vertices and 7680 indices, 69792 bytes in all.
    const std::size_t indices = (nx - 1) * (nz - 1) * 6 + 2 * (nx - 1 + nz - 1) * 12;
    return vertices * 8 * sizeof(float) + indices * sizeof(std::uint32_t);
}

MeshData terrainChunkMesh(const TerrainView& t, const TerrainChunk& c, int lod) {
    MeshData mesh;
    const int n = t.resolution;
    if (!t.heights || n < 2 || t.heights->size() != static_cast<std::size_t>(n) * n) return mesh;
    const std::vector<float>& heights = *t.heights;
    const float cellX = t.size.x / (n - 1), cellZ = t.size.z / (n - 1);
    const auto height = [&](int x, int z) {
        return heights[static_cast<std::size_t>(z) * n + static_cast<std::size_t>(x)];
    };
    const Vector3 up = t.rotation * Vector3::up();
    const auto local = [&](int x, int z) { return Vector3{x * cellX, height(x, z), z * cellZ}; };
    // Slopes are taken across the neighbouring samples whatever the level, so a point keeps its
    // normal when the detail changes and chunks agree along a shared border. At the terrain's rim
    // the difference is one-sided, and with n at least 2 the span is never zero.
    const auto normalAt = [&](int x, int z) {
        const int xl = std::max(x - 1, 0), xr = std::min(x + 1, n - 1);
        const int zl = std::max(z - 1, 0), zr = std::min(z + 1, n - 1);
        const float dx = (height(xr, z) - height(xl, z)) / ((xr - xl) * cellX);
        const float dz = (height(x, zr) - height(x, zl)) / ((zr - zl) * cellZ);
        return (t.rotation * Vector3{-dx, 1, -dz}).normalized();
    };
    const std::vector<int> xs = samplesAlong(c.firstX, c.cellsX, lod);
    const std::vector<int> zs = samplesAlong(c.firstZ, c.cellsZ, lod);
    const auto nx = static_cast<std::uint32_t>(xs.size()),
               nz = static_cast<std::uint32_t>(zs.size());
    // The corners belong to two skirts each, hence the full 2 * (nx + nz) on top of the grid.
    const std::size_t count = static_cast<std::size_t>(nx) * nz + 2 * (nx + nz);
    mesh.positions.reserve(count);
    mesh.normals.reserve(count);
    mesh.uvs.reserve(count);
    const auto add = [&](int x, int z, float drop) {
        mesh.positions.push_back(t.origin + t.rotation * local(x, z) - up * drop);
        mesh.normals.push_back(normalAt(x, z));
        mesh.uvs.push_back({static_cast<float>(x) / (n - 1), static_cast<float>(z) / (n - 1)});
    };
    for (int z : zs)
        for (int x : xs)
            add(x, z, 0);
    const auto v = [&](std::uint32_t i, std::uint32_t j) { return j * nx + i; };
    mesh.indices.reserve(static_cast<std::size_t>(nx - 1) * (nz - 1) * 6);
    for (std::uint32_t j = 0; j + 1 < nz; ++j)
        for (std::uint32_t i = 0; i + 1 < nx; ++i) {
            // The physics heightfield's split; wound so that (b - a) x (c - a) points up.
            mesh.indices.insert(mesh.indices.end(), {v(i, j), v(i, j + 1), v(i + 1, j)});
            mesh.indices.insert(mesh.indices.end(), {v(i + 1, j), v(i, j + 1), v(i + 1, j + 1)});
        }
    // Skirts: each edge's vertices again, hanging straight down, joined to the edge by a
    // strip drawn from both sides (cracks are seen from either).
    const auto skirt = [&](std::uint32_t along, auto edgeVertex) {
        // Taken before the loop adds vertices, as the strip below finds its hanging vertices from
        // here.
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        for (std::uint32_t k = 0; k < along; ++k) {
            const std::uint32_t top = edgeVertex(k);
            mesh.positions.push_back(mesh.positions[top] - up * c.skirt);
            // The edge's own normal and uv are reused, so the skirt is shaded like the ground it
            // hangs from.
            mesh.normals.push_back(mesh.normals[top]);
            mesh.uvs.push_back(mesh.uvs[top]);
        }
        for (std::uint32_t k = 0; k + 1 < along; ++k) {
            const std::uint32_t a = edgeVertex(k), b = edgeVertex(k + 1);
            const std::uint32_t a2 = first + k, b2 = first + k + 1;
            // Two triangles, then the same two wound the other way.
            mesh.indices.insert(mesh.indices.end(), {a, b, a2, b, b2, a2, a, a2, b, b, a2, b2});
        }
    };
    skirt(nx, [&](std::uint32_t k) { return v(k, 0); });
    skirt(nx, [&](std::uint32_t k) { return v(k, nz - 1); });
    skirt(nz, [&](std::uint32_t k) { return v(0, k); });
    skirt(nz, [&](std::uint32_t k) { return v(nx - 1, k); });
    return mesh;
}

} // namespace hh
