// The ground past a terrain's edge: it starts under the edge, every face looks up (so
// the terrain's culling keeps it), and it falls to a plane at the edge's lowest height far
// out, all the way round.
#include "platform/render/frontend/TerrainApron.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

namespace hh {
namespace {

struct Ground {
    std::vector<float> heights;
    TerrainView view;
};

/// A terrain of 21 × 21 samples over 80 × 60 m, its corner off the origin, with a ridge so
/// that its edge is not flat.
Ground ridge(Quaternion rotation = {}) {
    Ground g;
    constexpr int n = 21;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            g.heights.push_back(2 + 0.5f * x + 3 * std::sin(z * 0.4f) + 3);
    g.view.origin = {-30, 5, 12};
    g.view.rotation = rotation;
    g.view.size = {80, 10, 60};
    g.view.resolution = n;
    g.view.heights = &g.heights;
    return g;
}

TEST(TerrainApron, StartsUnderTheEdgeAndFallsFarOutToItsLowestHeightFacingUp) {
    for (const Quaternion turn : {Quaternion{}, Quaternion::euler(0, 35, 0)}) {
        Ground g = ridge(turn);
        const MeshData mesh = TerrainApron::mesh(g.view);
        ASSERT_FALSE(mesh.indices.empty());
        const Quaternion back = turn.inverse();
        const auto local = [&](Vector3 p) { return back * (p - g.view.origin); };
        // The first ring: one point for every kStep-th edge sample, once round.
        const std::size_t around = 4 * 20 / TerrainApron::kStep;
        ASSERT_EQ(mesh.positions.size() % around, 0u);
        float lowest = 1e9f;
        for (int x = 0; x < 21; ++x)
            for (int z : {0, 20})
                lowest = std::min({lowest, g.heights[z * 21 + x], g.heights[x * 21 + z]});
        for (std::size_t k = 0; k < around; ++k) {
            // Within a cell inside the edge, under the ground there (its nearest sample).
            const Vector3 p = local(mesh.positions[k]);
            const float in = std::min({p.x, 80 - p.x, p.z, 60 - p.z});
            EXPECT_GT(in, 0.0f) << k;
            EXPECT_LE(in, 3.0f) << k;
            const int x = static_cast<int>(std::lround(p.x / 4)),
                      z = static_cast<int>(std::lround(p.z / 3));
            EXPECT_LT(p.y, g.heights[z * 21 + x]) << k;
            EXPECT_GT(p.y, g.heights[z * 21 + x] - 2.5f) << k;
            // The rim: far out from the terrain and on the lowest height.
            const Vector3 rim = local(mesh.positions[mesh.positions.size() - around + k]);
            const float outX = std::max({0.0f, -rim.x, rim.x - 80}),
                        outZ = std::max({0.0f, -rim.z, rim.z - 60});
            EXPECT_GT(std::hypot(outX, outZ), TerrainApron::kReach * 0.7f) << k;
            EXPECT_NEAR(rim.y, lowest, 1e-3f) << k;
        }
        // Every face up, as the terrain's, and each edge of the first ring used once: the
        // ring is closed, with no gap round a corner.
        std::set<std::pair<std::uint32_t, std::uint32_t>> inner;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vector3 a = local(mesh.positions[mesh.indices[i]]),
                          b = local(mesh.positions[mesh.indices[i + 1]]),
                          c = local(mesh.positions[mesh.indices[i + 2]]);
            EXPECT_GT(cross(b - a, c - a).y, 0) << "face " << i / 3;
            for (int e = 0; e < 3; ++e) {
                const std::uint32_t u = mesh.indices[i + e], v = mesh.indices[i + (e + 1) % 3];
                if (u < around && v < around) inner.insert({std::min(u, v), std::max(u, v)});
            }
        }
        EXPECT_EQ(inner.size(), around);
    }
}

TEST(TerrainApron, ATerrainWithoutValidHeightsHasNone) {
    Ground g = ridge();
    g.heights.pop_back();
    EXPECT_TRUE(TerrainApron::mesh(g.view).positions.empty());
    g.view.heights = nullptr;
    EXPECT_TRUE(TerrainApron::mesh(g.view).indices.empty());
}

} // namespace
} // namespace hh
