/*
 * Turns a terrain's height grid into a world-space triangle mesh. A first pass walks a grid of at
 * most 257 points a side, row by row, sampling heights for positions and normals; a second joins
 * each cell's corners into two triangles, relying on that vertex order.
 */
#include "platform/render/TerrainMesh.hpp"

#include <algorithm>
#include <cmath>

namespace hh {

namespace {

/// The height field's height at a fractional grid point, interpolated like the physics'.
float heightAt(const TerrainView& t, float fx, float fz) {
    const int n = t.resolution;
    const auto sample = [&](int x, int z) {
        // Clamping lets the far edge ask for x + 1 or z + 1: it reads the last sample again
        // instead of running past the array.
        x = std::clamp(x, 0, n - 1);
        z = std::clamp(z, 0, n - 1);
        return (*t.heights)[static_cast<std::size_t>(z) * n + x];
    };
    const int x = static_cast<int>(std::floor(fx)), z = static_cast<int>(std::floor(fz));
    const float tx = std::clamp(fx - x, 0.0f, 1.0f), tz = std::clamp(fz - z, 0.0f, 1.0f);
    return (sample(x, z) * (1 - tx) + sample(x + 1, z) * tx) * (1 - tz) +
           (sample(x, z + 1) * (1 - tx) + sample(x + 1, z + 1) * tx) * tz;
}

} // namespace

MeshData terrainMesh(const TerrainView& terrain) {
    MeshData mesh;
    // heightAt indexes by resolution alone, so a grid of another size gives an empty mesh.
    if (!terrain.heights || terrain.resolution < 2 ||
        terrain.heights->size() !=
            static_cast<std::size_t>(terrain.resolution) * terrain.resolution)
        return mesh;
    const int n = std::clamp(terrain.resolution, 2, 257);
    const Vector3 across = terrain.rotation * Vector3::right() * terrain.size.x;
    const Vector3 along = terrain.rotation * Vector3::forward() * terrain.size.z;
    const Vector3 up = terrain.rotation * Vector3::up();
    // Source samples per mesh step: 513 samples give n = 257 and a step of 2, while 129 keep a
    // step of 1.
    const float step = static_cast<float>(terrain.resolution - 1) / (n - 1);
    const auto at = [&](int i, int j) {
        const float h = heightAt(terrain, i * step, j * step);
        return terrain.origin + across * (static_cast<float>(i) / (n - 1)) +
               along * (static_cast<float>(j) / (n - 1)) + up * h;
    };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Differences span both neighbours; at a border the point itself replaces the missing
            // one.
            Vector3 dx = at(std::min(i + 1, n - 1), j) - at(std::max(i - 1, 0), j);
            Vector3 dz = at(i, std::min(j + 1, n - 1)) - at(i, std::max(j - 1, 0));
            Vector3 normal = cross(dz, dx).normalized();
            if (dot(normal, up) < 0) normal = -normal;
            mesh.positions.push_back(at(i, j));
            mesh.normals.push_back(normal);
            mesh.uvs.push_back({static_cast<float>(i) / (n - 1), static_cast<float>(j) / (n - 1)});
        }
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            // Matches the push order above: with n = 3, v(1, 2) is 2 * 3 + 1 = 7.
            const auto v = [&](int a, int b) { return static_cast<std::uint32_t>(b * n + a); };
            // Wound so that (b - a) x (c - a) points up.
            mesh.indices.insert(mesh.indices.end(), {v(i, j), v(i, j + 1), v(i + 1, j + 1)});
            mesh.indices.insert(mesh.indices.end(), {v(i, j), v(i + 1, j + 1), v(i + 1, j)});
        }
    return mesh;
}

} // namespace hh
