// The terrain ray against Bullet's own ray test on the same height-field object: thousands of
// random rays of every kind over random terrains must give the same hit, fraction, point and
// normal. (The world's ray test also culls by the broadphase box; that part is the ground
// probe's and is held against the world there.)
#include "RandomTerrain.hpp"

#include "platform/physics/bullet/TerrainRay.hpp"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace hh::test {
namespace {

// Builds random rays of ten kinds in grid coordinates, maps them into the world with terrain.at()
// and compares TerrainRay's hit with the one bulletHit() gets from Bullet. The same limit serves
// for the fraction, the distance between hit points and the distance between unit normals. Two
// smaller tests cover a hit passed in from an earlier cast and the shapes TerrainRay::of() turns
// down.
constexpr float kTolerance = 1e-4f;

/// A ray in grid coordinates (cells) and heights in the shape's frame.
struct GridRay {
    // Height comes last in each triple, matching the argument order of terrain.at(). The makers
    // fill these by position, so a changed order would still compile and give wrong rays.
    float x0, z0, y0, x1, z1, y1;
};
using RayMaker = std::function<GridRay(std::mt19937&, float cells, float range)>;

float uniform(std::mt19937& rng, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
}
// The integer range includes both ends, so the outermost grid lines are drawn too: 8 cells give 0
// to 8.
float anyVertex(std::mt19937& rng, float cells) {
    return static_cast<float>(std::uniform_int_distribution<int>(0, static_cast<int>(cells))(rng));
}

/// Bullet's closest hit of the ray against the terrain object alone, with the wheel rays' flags.
bool bulletHit(RandomTerrain& terrain, const btVector3& from, const btVector3& to, RayHit& hit) {
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
    // Tests this one object directly, with no broadphase culling, so a difference can only come
    // from the ray against the shape.
    btCollisionWorld::rayTestSingle(a, b, &terrain.object, terrain.shape.get(),
                                    terrain.object.getWorldTransform(), callback);
    if (!callback.hasHit()) return false;
    hit.object = callback.m_collisionObject;
    hit.point = callback.m_hitPointWorld;
    // Brought to unit length so that the distance between the two normals compares direction only.
    hit.normal = callback.m_hitNormalWorld.safeNormalize();
    hit.fraction = callback.m_closestHitFraction;
    return true;
}

struct RayKind {
    std::string name;
    RayMaker make;
};

// `n` is the number of cells along a side and `h` half the height range, so -h to h spans the
// terrain. All kinds draw from one generator in this order; a new kind or an extra draw changes
// every later ray and terrain.
const std::vector<RayKind> kRayKinds = {
    {"vertical down",
     [](std::mt19937& r, float n, float h) {
         float x = uniform(r, 0, n), z = uniform(r, 0, n);
         return GridRay{x, z, h + 1, x, z, -h - 1};
     }},
    {"vertical up from below",
     [](std::mt19937& r, float n, float h) {
         // Meets the surface from its underside, where the direction of the normal has to agree as
         // well.
         float x = uniform(r, 0, n), z = uniform(r, 0, n);
         return GridRay{x, z, -h - 1, x, z, h + 1};
     }},
    {"slanted across cells",
     [](std::mt19937& r, float n, float h) {
         return GridRay{uniform(r, 0, n), uniform(r, 0, n), uniform(r, -h, h + 2),
                        uniform(r, 0, n), uniform(r, 0, n), uniform(r, -h - 2, h)};
     }},
    {"short wheel ray",
     [](std::mt19937& r, float n, float h) {
         // Drops 1.2 while drifting at most 0.3 of a cell, so it often ends before reaching the
         // ground or starts beneath it.
         float x = uniform(r, 0, n), z = uniform(r, 0, n), y = uniform(r, -h, h + 1);
         return GridRay{x,       z, y, x + uniform(r, -0.3f, 0.3f), z + uniform(r, -0.3f, 0.3f),
                        y - 1.2f};
     }},
    {"missing above",
     [](std::mt19937& r, float n, float h) {
         // Both ends lie above the highest possible ground, so both sides must report a miss.
         return GridRay{uniform(r, 0, n), uniform(r, 0, n), h + 0.1f,
                        uniform(r, 0, n), uniform(r, 0, n), h + 3};
     }},
    {"grazing, nearly level",
     [](std::mt19937& r, float n, float h) {
         // Falls only 0.02 over its whole length, so it can cross many cells and small rounding
         // differences matter most.
         float y = uniform(r, -h, h);
         return GridRay{uniform(r, 0, n), uniform(r, 0, n), y + 0.01f,
                        uniform(r, 0, n), uniform(r, 0, n), y - 0.01f};
     }},
    {"along a cell edge",
     [](std::mt19937& r, float n, float h) {
         // A constant whole-number x keeps the ray in the plane between two columns of cells, or
         // on the rim when x is 0 or n.
         float x = anyVertex(r, n);
         return GridRay{x, uniform(r, 0, n), h + 1, x, uniform(r, 0, n), -h - 1};
     }},
    {"through vertices",
     [](std::mt19937& r, float n, float h) {
         // Both ends may draw the same vertex, which makes the ray vertical.
         return GridRay{anyVertex(r, n), anyVertex(r, n), uniform(r, 0, h + 2),
                        anyVertex(r, n), anyVertex(r, n), uniform(r, -h - 2, 0)};
     }},
    {"vertical on a vertex",
     [](std::mt19937& r, float n, float h) {
         float x = anyVertex(r, n), z = anyVertex(r, n);
         return GridRay{x, z, h + 1, x, z, -h - 1};
     }},
    {"from outside the grid",
     [](std::mt19937& r, float n, float h) {
         // Each end is drawn from a square three times as wide as the grid, so only about one in
         // nine starts over it; the rest must be clipped or miss.
         return GridRay{uniform(r, -n, 2 * n), uniform(r, -n, 2 * n), uniform(r, -h, h + 2),
                        uniform(r, -n, 2 * n), uniform(r, -n, 2 * n), uniform(r, -h - 2, h)};
     }},
};

TEST(TerrainRay, GivesBulletsAnswerForEveryKindOfRay) {
    std::mt19937 rng(7);
    constexpr int kTerrains = 60, kRaysPerKind = 60;
    int hits = 0, rays = 0;
    for (int t = 0; t < kTerrains; ++t) {
        RandomTerrain terrain(rng, t % 3 == 2);
        auto ray = TerrainRay::of(terrain.object);
        ASSERT_TRUE(ray) << ray.error();
        float cells = static_cast<float>(terrain.sticks - 1), range = terrain.halfRange();
        for (const RayKind& kind : kRayKinds)
            for (int i = 0; i < kRaysPerKind; ++i) {
                GridRay g = kind.make(rng, cells, range);
                btVector3 from = terrain.at(g.x0, g.z0, g.y0), to = terrain.at(g.x1, g.z1, g.y1);
                // Fresh for each ray, because cast() takes the fraction already in the hit as its
                // limit; a leftover one would cut the next ray short.
                RayHit expected, got;
                bool bullet = bulletHit(terrain, from, to, expected);
                bool ours = ray->cast(from, to, got);
                ++rays;
                ASSERT_EQ(ours, bullet) << kind.name << " on terrain " << t << " ray " << i;
                if (!bullet) continue;
                ++hits;
                ASSERT_EQ(got.object, &terrain.object);
                EXPECT_NEAR(got.fraction, expected.fraction, kTolerance) << kind.name;
                EXPECT_LE(got.point.distance(expected.point), kTolerance) << kind.name;
                EXPECT_LE(got.normal.distance(expected.normal), kTolerance)
                    << kind.name << " on terrain " << t << " ray " << i;
            }
    }
    // 60 terrains, 10 kinds and 60 rays each make 36000 rays, so over 12000 must hit. The 3600
    // that pass above never do.
    EXPECT_GT(hits, rays / 3); // the rays are mostly meant to hit
}

TEST(TerrainRay, StopsAtACloserHitAlreadyFound) {
    std::mt19937 rng(3);
    RandomTerrain terrain(rng, false);
    auto ray = TerrainRay::of(terrain.object);
    ASSERT_TRUE(ray) << ray.error();
    float range = terrain.halfRange();
    btVector3 from = terrain.at(0.5f, 0.5f, range + 1), to = terrain.at(0.5f, 0.5f, -range - 1);
    RayHit hit;
    ASSERT_TRUE(ray->cast(from, to, hit));
    RayHit closer;
    // If the ground is hit at 0.5, the limit becomes 0.25 and the same ground now lies beyond it,
    // so the cast must report nothing.
    closer.fraction = hit.fraction * 0.5f;
    EXPECT_FALSE(ray->cast(from, to, closer));
}

TEST(TerrainRay, RefusesOtherShapes) {
    btBoxShape box(btVector3(1, 1, 1));
    btCollisionObject object;
    object.setCollisionShape(&box);
    EXPECT_FALSE(TerrainRay::of(object));
    std::vector<float> heights(9, 0.0f);
    // A height field whose up axis is x (index 0): the right class of shape, but still refused.
    // Bullet keeps the pointer to the heights, so the vector has to outlive the shape.
    btHeightfieldTerrainShape sideways(3, 3, heights.data(), 0.0f, 1.0f, 0, false);
    object.setCollisionShape(&sideways);
    EXPECT_FALSE(TerrainRay::of(object));
}

} // namespace
} // namespace hh::test
