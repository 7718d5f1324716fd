// The terrain-first ground probe against the world's ray test: random scenes of terrain, static
// boxes, moving bodies, triggers and the truck's own body, after a few steps (so that the
// broadphase holds moving bodies by grown, lagging boxes), must give the very same hits.
#include "RandomTerrain.hpp"

#include "platform/physics/bullet/TerrainGroundProbe.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

// Casts the same rays through a ground probe and through the physics world and expects matching
// answers. Scene fills a random terrain with objects, lets them move for three steps and takes
// them out of the world again when it dies; each test builds its probe on that world. Where
// gather() is called, it comes before the casts and after any change to the broadphase boxes that
// the probe has to see. One generator feeds the terrain, the scene and the rays of a test, so an
// added or removed draw changes everything random after it.
constexpr float kTolerance = 1e-5f;

/// A terrain with things on and around it, near `centre`.
struct Scene {
    // Declared first so that it is destroyed last, after the objects and shapes its world was
    // given.
    RandomTerrain terrain;
    btVector3 centre;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    // Keeps plain pointers to its child boxes; `shapes` owns them.
    btCompoundShape chassisShape;
    std::unique_ptr<btRigidBody> chassis;

    explicit Scene(std::mt19937& rng) : terrain(rng, rng() % 3 == 0) {
        std::uniform_real_distribution<float> unit(0, 1);
        // Reads `centre` by reference, so `centre` must be set before the first call. A spread of
        // 3 gives offsets of -3 to 3 along x and z but -0.9 to 2.1 in height, so more things end
        // up above the centre than below it.
        auto near = [&](float spread) {
            return centre + btVector3(spread * (2 * unit(rng) - 1), spread * (unit(rng) - 0.3f),
                                      spread * (2 * unit(rng) - 1));
        };
        // The axis need not have unit length, because btQuaternion divides by its length.
        auto turn = [&] {
            return btQuaternion(btVector3(unit(rng) - 0.5f, unit(rng), unit(rng) - 0.5f),
                                unit(rng) * 3);
        };
        float cells = static_cast<float>(terrain.sticks - 1);
        centre = terrain.at(cells * unit(rng), cells * unit(rng), 0);
        // btBoxShape takes half extents, so the sides are 0.2 to 2.2 long. The returned pointer
        // stays valid while `shapes` grows, since only the unique_ptrs move.
        auto box = [&] {
            shapes.push_back(std::make_unique<btBoxShape>(
                btVector3(0.1f + unit(rng), 0.1f + unit(rng), 0.1f + unit(rng))));
            return shapes.back().get();
        };
        // Indices 0 to 5 are solid and 6 and 7 are triggers, so that the probe has to treat
        // triggers just as the world's ray test does.
        for (int i = 0; i < 8; ++i) {
            bool trigger = i >= 6;
            auto& o = statics.emplace_back(std::make_unique<btCollisionObject>());
            o->setCollisionShape(box());
            o->setWorldTransform(btTransform(turn(), near(3)));
            if (trigger) {
                o->setCollisionFlags(o->getCollisionFlags() |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
                terrain.world.world().addCollisionObject(o.get(), collisionGroup::kTrigger,
                                                         collisionGroup::kTriggerMask);
            } else {
                terrain.world.world().addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                                         btBroadphaseProxy::AllFilter ^
                                                             btBroadphaseProxy::StaticFilter);
            }
        }
        for (int i = 0; i < 4; ++i) {
            // Odd indices get a box, even ones a sphere; bodies[1], which a later test moves
            // about, is therefore a box.
            btCollisionShape* shape = i % 2 ? box() : nullptr;
            if (!shape) {
                shapes.push_back(std::make_unique<btSphereShape>(0.2f + unit(rng)));
                shape = shapes.back().get();
            }
            btVector3 inertia;
            shape->calculateLocalInertia(1, inertia);
            auto& b =
                bodies.emplace_back(std::make_unique<btRigidBody>(1, nullptr, shape, inertia));
            b->setWorldTransform(btTransform(turn(), near(3) + btVector3(0, 1, 0)));
            b->setLinearVelocity(btVector3(8 * unit(rng) - 4, 2 * unit(rng), 8 * unit(rng) - 4));
            terrain.world.world().addRigidBody(b.get());
        }
        chassisShape.addChildShape(btTransform::getIdentity(), box());
        chassisShape.addChildShape(
            btTransform(btQuaternion::getIdentity(), btVector3(0, 0.8f, 0.5f)), box());
        btVector3 inertia;
        chassisShape.calculateLocalInertia(100, inertia);
        chassis = std::make_unique<btRigidBody>(100, nullptr, &chassisShape, inertia);
        chassis->setWorldTransform(btTransform(turn(), centre + btVector3(0, 1, 0)));
        terrain.world.world().addRigidBody(chassis.get());
        for (int i = 0; i < 3; ++i)
            terrain.world.step(0.02f);
    }
    // The world holds plain pointers to these objects, so they have to leave it before the members
    // that own them are destroyed.
    ~Scene() {
        for (auto& b : bodies)
            terrain.world.world().removeRigidBody(b.get());
        terrain.world.world().removeRigidBody(chassis.get());
        for (auto& o : statics)
            terrain.world.world().removeCollisionObject(o.get());
    }
};

TEST(TerrainGroundProbe, GivesTheWorldRayTestsAnswer) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(0, 1);
    constexpr int kScenes = 40, kRays = 250;
    int hits = 0, terrainHits = 0, rays = 0;
    for (int s = 0; s < kScenes; ++s) {
        Scene scene(rng);
        TerrainGroundProbe probe(scene.terrain.world);
        // Slightly more than the usual ray spread of 3.4, which leaves those rays 0.1 inside the
        // gathered box on every side.
        const btVector3 reach(3.5f, 3.5f, 3.5f);
        probe.gather(scene.centre - reach, scene.centre + reach);
        for (int i = 0; i < kRays; ++i) {
            // Mostly downward rays inside the gathered box; every tenth reaches out of it.
            float spread = i % 10 == 0 ? 6.0f : 3.4f;
            auto inside = [&] {
                return scene.centre + btVector3(spread * (2 * unit(rng) - 1),
                                                spread * (2 * unit(rng) - 1),
                                                spread * (2 * unit(rng) - 1));
            };
            btVector3 from = inside(), to = inside();
            if (from.y() < to.y()) std::swap(from, to);
            // Odd rays ignore the chassis, as a truck's own rays would. The far-reaching rays have
            // even indices, so they are all cast with nothing ignored.
            const btCollisionObject* self = i % 2 ? scene.chassis.get() : nullptr;
            RayHit expected, got;
            bool world = scene.terrain.world.rayCast(from, to, self, expected);
            bool ours = probe.cast(from, to, self, got);
            ++rays;
            ASSERT_EQ(ours, world) << "scene " << s << " ray " << i;
            if (!world) continue;
            ++hits;
            terrainHits += expected.object == &scene.terrain.object;
            EXPECT_EQ(got.object, expected.object) << "scene " << s << " ray " << i;
            EXPECT_EQ(got.childIndex, expected.childIndex);
            EXPECT_NEAR(got.fraction, expected.fraction, kTolerance);
            EXPECT_LE(got.point.distance(expected.point), kTolerance);
            EXPECT_LE(got.normal.distance(expected.normal), kTolerance);
        }
    }
    // The scenes are meant to exercise both kinds of ground.
    EXPECT_GT(terrainHits, rays / 10);
    // With 40 scenes of 250 rays this asks for more than 1000 hits on things other than the
    // terrain; otherwise the comparison could pass on bare ground alone.
    EXPECT_GT(hits - terrainHits, rays / 10);
}

TEST(TerrainGroundProbe, HoldsBodiesByTheBroadphasesBoxesAsTheWorldDoes) {
    std::mt19937 rng(5);
    Scene scene(rng);
    btRigidBody& moved = *scene.bodies[1];
    scene.terrain.world.world().removeRigidBody(scene.chassis.get());
    // Held by the broadphase beside the ray (inside the gathered box; its box spans where it is
    // and where it was), then moved under the ray without telling the broadphase.
    auto place = [&](const btVector3& at) {
        moved.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        // Bullet can stretch a moving body's box to cover its interpolation transform too. Setting
        // both keeps the old pose out of the box, which would otherwise reach across the ray.
        moved.setInterpolationWorldTransform(moved.getWorldTransform());
    };
    btVector3 above = scene.centre + btVector3(0, 3, 0);
    // The half extent is at most 1.1, so the box held by the broadphase starts about 1.4 away from
    // the ray along x.
    place(above + btVector3(2.5f, 0, 0));
    scene.terrain.world.world().updateSingleAabb(&moved);
    place(above);
    btVector3 from = above + btVector3(0.01f, 3, 0.01f), to = above - btVector3(0, 9, 0);
    const btVector3 reach(3.5f, 9.5f, 3.5f);
    // In the first pass the broadphase still has the body off to the side and the ray misses it;
    // in the second the box is up to date and the ray hits. The probe is rebuilt each time so that
    // it gathers the current boxes.
    for (bool updated : {false, true}) {
        if (updated) scene.terrain.world.world().updateSingleAabb(&moved);
        TerrainGroundProbe probe(scene.terrain.world);
        probe.gather(above - reach, above + reach);
        RayHit expected, got;
        ASSERT_TRUE(scene.terrain.world.rayCast(from, to, nullptr, expected));
        ASSERT_EQ(expected.object == &moved, updated); // what the world's ray test does
        ASSERT_TRUE(probe.cast(from, to, nullptr, got));
        EXPECT_EQ(got.object, expected.object);
        EXPECT_NEAR(got.fraction, expected.fraction, kTolerance);
    }
    // ~Scene removes the chassis from the world, so it is put back first.
    scene.terrain.world.world().addRigidBody(scene.chassis.get());
}

// A probe that has gathered nothing must not take that for empty space: its answer has to match
// the world's for a ray through the terrain.
TEST(TerrainGroundProbe, WithoutAGatherAsksTheWorld) {
    std::mt19937 rng(5);
    Scene scene(rng);
    TerrainGroundProbe probe(scene.terrain.world);
    btVector3 from = scene.centre + btVector3(0, 5, 0), to = scene.centre - btVector3(0, 5, 0);
    RayHit expected, got;
    ASSERT_EQ(probe.cast(from, to, nullptr, got),
              scene.terrain.world.rayCast(from, to, nullptr, expected));
    EXPECT_EQ(got.object, expected.object);
}

} // namespace
} // namespace hh::test
