// Bodies, colliders, collision reports, line casts and joints in a running scene.
#include "platform/physics/CollisionListener.hpp"
#include "platform/physics/HitchJoint.hpp"
#include "platform/physics/LineCast.hpp"
#include "platform/physics/PhysicsFixture.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/physics/bullet/BulletWorld.hpp"
#include "support/LogCapture.hpp"

#include <cmath>

namespace hh::test {
namespace {

/// Remembers the collision reports its object receives.
class CollisionLog : public Component, public CollisionListener {
public:
    // Copies, so that a test can read the reports after the simulation has run on.
    std::vector<CollisionReport> reports;
    void onCollision(const CollisionReport& r) override { reports.push_back(r); }
};

using Bodies = PhysicsFixture;

TEST_F(Bodies, BoxDroppedOnHillsComesToRest) {
    terrain(65, 128, [](float x, float z) { return 2 * std::sin(x * 0.1f) * std::cos(z * 0.08f); });
    SceneObject& crate = box("Crate", {3, 6, 2}, {1, 1, 1}, 50);
    world.simulate(6);
    Ref<RigidBody> body = crate.component<RigidBody>();
    EXPECT_LT(body->velocity().length(), 0.05f);
    EXPECT_LT(body->angularVelocity().length(), 0.05f);
    // The height is taken where the crate came to rest, since it may have slid down the slope from
    // where it fell.
    float ground = scene().findComponent<TerrainCollider>()->heightAt(crate.transform().position());
    EXPECT_GT(crate.transform().position().y, ground) << "it rests on the terrain, not in it";
    // The centre of a 1 m cube lies 0.5 m above flat ground and at most about 0.87 m when it
    // stands on a corner, so 1 m leaves room for any pose.
    EXPECT_LT(crate.transform().position().y, ground + 1.0f);
}

TEST_F(Bodies, CollisionReportCarriesSpeedBeforeImpact) {
    // Made without a mass, the floor has no body, so the crate's report names its object but no
    // body. It is 1 m thick with its centre at -0.5, which puts its top at y = 0.
    SceneObject& floor = box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto& floorLog = floor.addComponent<CollisionLog>();
    SceneObject& crate = box("Crate", {0, 5.5f, 0}, {1, 1, 1}, 10); // its bottom 5 m up
    auto& crateLog = crate.addComponent<CollisionLog>();
    world.simulate(2);
    ASSERT_EQ(crateLog.reports.size(), 1u) << "one report when they start touching";
    ASSERT_EQ(floorLog.reports.size(), 1u);
    const CollisionReport& r = crateLog.reports[0];
    // A fall of 5 m ends at about 9.9 m/s. Speed grows by about 0.2 m/s in each 0.02 s step, so
    // the tolerance covers a contact found one step early or late. Read after the impact, the
    // speed would be far lower.
    EXPECT_NEAR(r.relativeVelocity.length(), std::sqrt(2 * 9.81f * 5), 0.25f);
    EXPECT_EQ(r.object.get(), &floor);
    EXPECT_FALSE(r.body);
    EXPECT_GT(r.normal.y, 0.9f) << "the normal points towards the crate";
    EXPECT_EQ(floorLog.reports[0].body.get(), crate.component<RigidBody>().get());
}

TEST_F(Bodies, LineCastIgnoresTriggersAndFindsTheWallBehind) {
    triggerBox("Zone", {0, 1, 5}, {4, 4, 1});
    SceneObject& wall = box("Wall", {0, 1, 10}, {4, 4, 1});
    LineHit hit;
    ASSERT_TRUE(lineCast(scene(), {0, 1, 0}, {0, 1, 20}, &hit));
    EXPECT_EQ(&hit.collider->object(), &wall);
    // The wall is 1 m thick around z = 10, so its near face is at 9.5, and the line starts at z =
    // 0, which makes the distance the same. The normal points back toward the start.
    EXPECT_NEAR(hit.point.z, 9.5f, 0.01f);
    EXPECT_NEAR(hit.distance, 9.5f, 0.01f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    EXPECT_FALSE(lineCast(scene(), {0, 1, 0}, {0, 1, 8})) << "only the trigger lies on this line";
}

TEST_F(Bodies, KinematicBodyFollowsItsTransformOnly) {
    box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& lift = box("Lift", {0, 3, 0}, {2, 0.2f, 2}, 100);
    lift.component<RigidBody>()->isKinematic = true;
    world.simulate(1);
    EXPECT_NEAR(lift.transform().position().y, 3, 1e-5f) << "gravity does not move it";
    // The move is made through the transform, and the body's own position is read after it, which
    // shows that the simulation took the new pose over.
    lift.transform().setPosition({0, 4, 0});
    world.step(3);
    EXPECT_NEAR(lift.component<RigidBody>()->position().y, 4, 1e-5f);
    lift.component<RigidBody>()->isKinematic = false;
    // From 4 m the lift needs about 0.9 s to reach the floor, so 1.5 s is enough for it to land,
    // with its centre near 0.1.
    world.simulate(1.5f);
    EXPECT_LT(lift.transform().position().y, 0.5f) << "dynamic again, it falls";
}

TEST_F(Bodies, CentreOfMassMovesWithoutMovingTheObject) {
    SceneObject& plank = box("Plank", {0, 5, 0}, {4, 0.2f, 1}, 10);
    Ref<RigidBody> body = plank.component<RigidBody>();
    body->useGravity = false;
    body->setCenterOfMass({1.5f, 0, 0});
    world.step(2);
    // Bullet places a body by its centre of mass, so the 1.5 m offset has to be taken out again
    // when the pose goes back to the object, or the plank would jump along x.
    EXPECT_NEAR(plank.transform().position().x, 0, 1e-4f);
    EXPECT_NEAR(body->worldCenterOfMass().x, 1.5f, 1e-4f);
    // A push at the centre of mass moves it without turning it.
    body->addForceAtPosition({0, 100, 0}, body->worldCenterOfMass());
    world.step(2);
    EXPECT_LT(body->angularVelocity().length(), 1e-4f);
    // 100 N on 10 kg for one 0.02 s step gives 0.2 m/s, twice the bound.
    EXPECT_GT(body->velocity().y, 0.1f);
}

TEST_F(Bodies, VelocityReadsBackAndDragSlowsABody) {
    SceneObject& puck = box("Puck", {0, 5, 0}, {1, 1, 1}, 1);
    Ref<RigidBody> body = puck.component<RigidBody>();
    body->useGravity = false;
    body->drag = 1;
    world.step();
    body->setVelocity({10, 0, 0});
    // Read before any further step, so a new velocity has to show at once.
    EXPECT_NEAR(body->velocity().x, 10, 1e-5f);
    // One second is 50 steps of 0.02 s, each dividing the speed by 1.02, which leaves about 3.7 of
    // the 10 m/s.
    world.simulate(1);
    // A drag of 1 per second takes the speed to about 1 / (1 + 0.02)^50 of itself.
    EXPECT_NEAR(body->velocity().x, 10 / std::pow(1.02f, 50), 0.1f);
}

TEST_F(Bodies, InterpolatedBodyIsDrawnBetweenSteps) {
    SceneObject& ball = box("Ball", {0, 50, 0}, {1, 1, 1}, 1);
    Ref<RigidBody> body = ball.component<RigidBody>();
    body->interpolate = true;
    world.step(30);
    // The drawn pose trails the simulated one by less than a step of motion.
    float drawn = ball.transform().position().y;
    float simulated = body->position().y;
    // The ball falls, so a drawn pose that trails the simulated one lies above it or level with
    // it.
    EXPECT_GE(drawn, simulated);
    EXPECT_LT(drawn - simulated, std::abs(body->velocity().y) * 0.02f + 1e-4f);
}

TEST_F(Bodies, JointCollisionSettingTakesEffectWithoutStaleContacts) {
    // Two overlapping boxes held together rigidly by a hitch with no play.
    SceneObject& a = box("A", {0, 5, 0}, {2, 1, 1}, 10);
    SceneObject& b = box("B", {1.9f, 5, 0}, {2, 1, 1}, 10);
    Ref<RigidBody> ra = a.component<RigidBody>(), rb = b.component<RigidBody>();
    ra->useGravity = rb->useGravity = false;
    // The object is switched off while the hitch gets its body, anchor and limits, so the joint
    // comes into play with all of them set.
    a.setActive(false);
    auto& hitch = a.addComponent<HitchJoint>();
    hitch.connectedBody = rb;
    // Half of the 1.9 m between the centres. The boxes are 2 m long, so they overlap by 0.1 m, and
    // contact between them would push them apart.
    hitch.anchor = {0.95f, 0, 0};
    hitch.pitchLimit = hitch.yawLimit = hitch.rollLimit = 0;
    a.setActive(true);
    // Counts points and not manifolds, because Bullet can keep a manifold for a pair that has no
    // contact point.
    auto contactPoints = [&] {
        btDispatcher* d = scene().system<PhysicsWorld>().bullet().world().getDispatcher();
        int points = 0;
        for (int i = 0; i < d->getNumManifolds(); ++i)
            points += d->getManifoldByIndexInternal(i)->getNumContacts();
        return points;
    };
    // The four speeds are added up, so any one of them above the limit is enough to fail.
    auto still = [&] {
        return ra->velocity().length() + rb->velocity().length() + ra->angularVelocity().length() +
                   rb->angularVelocity().length() <
               1e-3f;
    };
    world.step(10);
    EXPECT_EQ(contactPoints(), 0);
    EXPECT_TRUE(still());
    hitch.enableCollision = true;
    world.step(10);
    EXPECT_GT(contactPoints(), 0) << "the joined boxes touch from the next step on";
    hitch.enableCollision = false;
    // One step and no more: the old points have to be gone in the first step after the setting
    // changes.
    world.step();
    EXPECT_EQ(contactPoints(), 0) << "no stale points are left to push them apart";
    // The contact has pushed the boxes against the hitch, so speeds and poses are put back first.
    // Any motion in the ten steps after that would come from something left over.
    for (auto& r : {ra, rb})
        r->setVelocity({}), r->setAngularVelocity({});
    a.transform().setPosition({0, 5, 0});
    a.transform().setRotation({});
    b.transform().setPosition({1.9f, 5, 0});
    b.transform().setRotation({});
    world.step(10);
    EXPECT_TRUE(still());
}

TEST_F(Bodies, ColliderOnAChildIsPartOfTheBody) {
    box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& cart = box("Cart", {0, 3, 0}, {1, 0.2f, 1}, 10);
    // The foot is made inactive and gets its parent before its collider, so when it is switched on
    // it is already part of the cart.
    SceneObject& foot = inactiveObject("Foot", {2, 2, 0});
    ASSERT_TRUE(foot.setParent(&cart).ok());
    auto& ball = foot.addComponent<SphereCollider>();
    ball.radius = 0.25f;
    foot.setActive(true);
    // The foot has no body of its own, so the collider finds the cart's by going up through its
    // parents.
    EXPECT_EQ(ball.attachedRigidBody().get(), cart.component<RigidBody>().get());
    world.simulate(3);
    // It rests tilted on its plank and its foot.
    EXPECT_NEAR(foot.transform().position().y, 0.25f, 0.05f);
    EXPECT_GT(cart.transform().position().y, 0.0f);
}

TEST_F(Bodies, CollidersBelongToTheNearestBodyAsBodiesComeAndGo) {
    // A cart with an arm of its own body; under the arm a hand and a trigger.
    SceneObject& cart = box("Cart", {0, 5, 0}, {2, 0.2f, 2}, 10);
    SceneObject& arm = inactiveObject("Arm", {0, 6, 0});
    ASSERT_TRUE(arm.setParent(&cart).ok());
    arm.addComponent<RigidBody>().mass = 2;
    auto& armBox = arm.addComponent<BoxCollider>();
    SceneObject& hand = inactiveObject("Hand", {0, 7, 0});
    ASSERT_TRUE(hand.setParent(&arm).ok());
    auto& ball = hand.addComponent<SphereCollider>();
    auto& grip = hand.addComponent<BoxCollider>();
    grip.isTrigger = true;
    arm.setActive(true);
    hand.setActive(true);
    Ref<RigidBody> cartBody = cart.component<RigidBody>(), armBody = arm.component<RigidBody>();
    // Collects the owner of each collider, the trigger included, so that one comparison covers all
    // three.
    auto owners = [&] {
        return std::vector<RigidBody*>{armBox.attachedRigidBody().get(),
                                       ball.attachedRigidBody().get(),
                                       grip.attachedRigidBody().get()};
    };
    using Owners = std::vector<RigidBody*>;
    EXPECT_EQ(owners(), (Owners{armBody.get(), armBody.get(), armBody.get()}));
    armBody->setEnabled(false);
    EXPECT_EQ(owners(), (Owners{cartBody.get(), cartBody.get(), cartBody.get()}))
        << "without its body the arm is part of the cart";
    LineHit hit;
    // The line comes straight down through the hand, the highest of the three. The grip there is a
    // trigger and is passed over, so the ball is hit, and the hit names the body that owns the
    // ball at that moment.
    ASSERT_TRUE(lineCast(scene(), {0, 10, 0}, {0, 0, 0}, &hit));
    EXPECT_EQ(hit.collider.get(), &ball);
    EXPECT_EQ(hit.body.get(), cartBody.get());
    armBody->setEnabled(true);
    EXPECT_EQ(owners(), (Owners{armBody.get(), armBody.get(), armBody.get()}));
    ASSERT_TRUE(lineCast(scene(), {0, 10, 0}, {0, 0, 0}, &hit));
    EXPECT_EQ(hit.body.get(), armBody.get());
    cartBody->setEnabled(false);
    // There is no other body above the cart, so its own box is left with none.
    EXPECT_EQ(cart.component<BoxCollider>()->attachedRigidBody().get(), nullptr);
    EXPECT_EQ(owners(), (Owners{armBody.get(), armBody.get(), armBody.get()}))
        << "the cart's going leaves the arm's colliders with the arm";
}

TEST_F(Bodies, TerrainFinerThanItsBoundSetFromCodeIsRefused) {
    LogCapture log;
    SceneObject& o = inactiveObject("Terrain", {-50, 0, -50});
    o.addComponent<TerrainCollider>().resolution = 46341; // 46341² samples pass an int
    // Switching the object on is what builds the terrain, so the refusal and its one log line come
    // here. 46341 is the first whole number whose square, 2147488281, is past the largest 32-bit
    // int, 2147483647.
    o.setActive(true);
    EXPECT_EQ(log.count("more than a terrain may have"), 1);
    EXPECT_FALSE(lineCast(scene(), {0, 10, 0}, {0, -10, 0})) << "no ground was made";
}

TEST_F(Bodies, GravityIsTheWorlds) {
    box("Floor", {0, -0.5f, 0}, {2, 1, 2});
    // The fall tests above rest on this value: the impact speed of about 9.9 m/s is worked out
    // from 9.81.
    EXPECT_EQ(scene().system<PhysicsWorld>().gravity(), (Vector3{0, -9.81f, 0}));
}

} // namespace
} // namespace hh::test
