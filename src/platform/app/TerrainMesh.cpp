/*
 * Samples a terrain's height on an n by n grid laid over its rotated size and builds positions,
 * normals, uvs and triangles from it. Vertices are stored row by row with i running fastest, and
 * the index loop relies on that order.
 */
#include "platform/app/TerrainMesh.hpp"

#include "platform/physics/TerrainCollider.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

#include <algorithm>

namespace hh {

std::optional<MeshData> terrainMesh(const Scene& scene) {
    Ref<TerrainCollider> found = scene.findComponent<TerrainCollider>();
    if (!found) return std::nullopt;
    const TerrainCollider& terrain = *found;
    // At least 2, so there is one cell to draw and n - 1 is never a zero divisor.
    const int n = std::clamp(terrain.resolution, 2, 257);
    const Transform& t = terrain.object().transform();
    const Vector3 across = t.rotation() * Vector3::right() * terrain.size.x;
    const Vector3 along = t.rotation() * Vector3::forward() * terrain.size.z;
    const auto at = [&](int i, int j) {
        Vector3 p = t.position() + across * (static_cast<float>(i) / (n - 1)) +
                    along * (static_cast<float>(j) / (n - 1));
        p.y = terrain.heightAt(p);
        return p;
    };
    MeshData mesh;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // The clamped neighbours make this a one-sided difference at the border and a central
            // one inside.
            Vector3 dx = at(std::min(i + 1, n - 1), j) - at(std::max(i - 1, 0), j);
            Vector3 dz = at(i, std::min(j + 1, n - 1)) - at(i, std::max(j - 1, 0));
            Vector3 normal = cross(dz, dx).normalized();
            if (normal.y < 0) normal = -normal;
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
