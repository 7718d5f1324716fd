// The chassis–terrain pair skip: its separating test against Bullet's own narrowphase over
// random poses (it may never call a pose clear where Bullet keeps a contact point), and whole
// simulations of a body landing, resting and leaving the ground that must not change at all
// with the skip installed.
#include "RandomTerrain.hpp"

#include "platform/physics/bullet/TerrainPairSkip.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

/// A truck-like body: two boxes in a compound, the lower one off the centre of mass.
struct Chassis {
    btBoxShape frame{btVector3(1.25f, 0.5f, 3.0f)};
    btBoxShape cab{btVector3(1.15f, 0.6f, 0.9f)};
    btCompoundShape shape;
    std::unique_ptr<btRigidBody> body;
    explicit Chassis(btDiscreteDynamicsWorld& world) {
        shape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.3f, 0)),
                            &frame);
        shape.addChildShape(
            btTransform(btQuaternion(btVector3(0, 1, 0), 0.3f), btVector3(0, 1.4f, 1.9f)), &cab);
        btVector3 inertia;
        shape.calculateLocalInertia(3000, inertia);
        body = std::make_unique<btRigidBody>(3000, nullptr, &shape, inertia);
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
    }
};

/// Ground height (world y) under a world point, or the terrain's origin height off the grid.
float groundUnder(RandomTerrain& t, const btVector3& p) {
    RayHit hit;
    btVector3 up(0, 100, 0);
    return t.world.rayCast(p + up, p - up, nullptr, hit) ? hit.point.y() : p.y();
}

/// Whether Bullet's narrowphase keeps any contact point between the chassis and the terrain.
bool bulletTouches(RandomTerrain& t, Chassis& c) {
    t.world.clearContacts(*c.body, t.object);
    t.world.world().updateSingleAabb(c.body.get());
    t.world.world().performDiscreteCollisionDetection();
    btDispatcher& d = *t.world.world().getDispatcher();
    for (int i = 0; i < d.getNumManifolds(); ++i)
        if (d.getManifoldByIndexInternal(i)->getNumContacts() > 0) return true;
    return false;
}

TEST(TerrainPairSkip, NeverCallsClearWhatBulletTouches) {
    std::mt19937 rng(21);
    std::uniform_real_distribution<float> unit(0, 1);
    constexpr int kTerrains = 30, kPoses = 100;
    int touching = 0, apart = 0, skipped = 0;
    for (int t = 0; t < kTerrains; ++t) {
        RandomTerrain terrain(rng, t % 4 == 3);
        Chassis chassis(terrain.world.world());
        const float threshold = terrainPairSkip::contactThreshold(*chassis.body, terrain.object);
        float cells = static_cast<float>(terrain.sticks - 1);
        for (int i = 0; i < kPoses; ++i) {
            // Anywhere over the grid and a little beyond, tilted up to 45 degrees, from deep
            // in the ground to well above it.
            btVector3 at =
                terrain.at(cells * (1.2f * unit(rng) - 0.1f), cells * (1.2f * unit(rng) - 0.1f), 0);
            at.setY(groundUnder(terrain, at) + 2.5f * unit(rng) - 0.5f);
            btQuaternion yaw(btVector3(0, 1, 0), 6.3f * unit(rng));
            btQuaternion tilt(btVector3(unit(rng) - 0.5f, 0, unit(rng) - 0.5f).normalized(),
                              0.8f * unit(rng));
            chassis.body->setWorldTransform(btTransform(tilt * yaw, at));
            bool touches = bulletTouches(terrain, chassis);
            bool clear = terrainPairSkip::clear(*chassis.body, terrain.object, threshold);
            ASSERT_FALSE(touches && clear) << "terrain " << t << " pose " << i;
            touching += touches;
            apart += !touches;
            skipped += clear;
        }
        terrain.world.world().removeRigidBody(chassis.body.get());
    }
    // Both kinds of pose occur, and the test is not merely cautious: it clears most of those
    // Bullet finds apart.
    EXPECT_GT(touching, kTerrains * kPoses / 5);
    EXPECT_GT(skipped, apart / 2);
}

/// Chassis poses over a run: dropped spinning onto the terrain, then thrown up and landing
/// again, with or without the skip.
std::vector<btTransform> run(unsigned seed, bool skip, int& clearSteps) {
    std::mt19937 rng(seed);
    RandomTerrain terrain(rng, seed % 2 == 1);
    if (skip) terrainPairSkip::install(terrain.world);
    Chassis chassis(terrain.world.world());
    float middle = (terrain.sticks - 1) * 0.5f;
    btVector3 at = terrain.at(middle, middle, 0);
    at.setY(groundUnder(terrain, at) + 4 * terrain.halfRange() + 2); // clear of any spike
    chassis.body->setWorldTransform(
        btTransform(btQuaternion(btVector3(1, 0, 1).normalized(), 0.2f), at));
    chassis.body->setAngularVelocity(btVector3(0.5f, 1, 0));
    std::vector<btTransform> poses;
    clearSteps = 0;
    for (int step = 0; step < 250; ++step) {
        if (step == 120) chassis.body->setLinearVelocity(btVector3(1, 8, 0));
        clearSteps += terrainPairSkip::clear(
            *chassis.body, terrain.object, terrainPairSkip::margin(*chassis.body, terrain.object));
        terrain.world.step(0.02f);
        poses.push_back(chassis.body->getWorldTransform());
    }
    terrain.world.world().removeRigidBody(chassis.body.get());
    return poses;
}

TEST(TerrainPairSkip, LeavesTheSimulationAsItWas) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        int clearSteps = 0, unused = 0;
        std::vector<btTransform> plain = run(seed, false, unused);
        std::vector<btTransform> skipped = run(seed, true, clearSteps);
        EXPECT_GT(clearSteps, 20) << "seed " << seed;  // in the air it is clear
        EXPECT_LT(clearSteps, 230) << "seed " << seed; // on the ground it is not
        for (std::size_t i = 0; i < plain.size(); ++i) {
            ASSERT_EQ(skipped[i].getOrigin(), plain[i].getOrigin())
                << "seed " << seed << " step " << i;
            ASSERT_EQ(skipped[i].getRotation(), plain[i].getRotation())
                << "seed " << seed << " step " << i;
        }
    }
}

} // namespace
} // namespace hh::test
