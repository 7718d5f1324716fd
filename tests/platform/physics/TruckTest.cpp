// The test truck (assets/templates/TestTruck.json) on its wheels: settling, parking on slopes,
// driving, steering, a drop onto terrain and a trailer parked on a hitch.
#include "platform/physics/HitchJoint.hpp"
#include "platform/physics/PhysicsFixture.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/bullet/GroundProbe.hpp"

#include <cmath>
#include <numbers>

namespace hh::test {
namespace {

// Every truck test spawns at or near this height above its ground, so a test starts close to rest
// rather than with a crash. SettlesOnFlatGround adds 0.1 to make the truck drop a little, and the
// terrain test expects the same height after landing.
constexpr float kTruckRestHeight = 1.05f; ///< truck origin above flat ground at rest

// The members below stay empty until spawn() has run, so a test lays its ground, calls spawn(),
// and only then drives, brakes or measures. Torques and steer angles are set straight on the
// wheels and hold until a test sets them again.
struct Truck : PhysicsFixture {
    SceneObject* truck = nullptr;
    Ref<RigidBody> body;
    std::vector<Ref<Wheel>> wheels; ///< front pair, middle pair, rear pair (left first)

    // Replaces truck, body and wheels together, so a test that reloads the world can call it again
    // and never mixes old and new parts. It returns void because the ASSERT macros need that.
    void spawn(Vector3 position, Quaternion rotation = {}) {
        Ref<SceneObject> made = world.engine().instantiate("TestTruck", position, rotation);
        ASSERT_TRUE(made);
        truck = made.get();
        body = truck->component<RigidBody>();
        wheels = truck->componentsInChildren<Wheel>();
        ASSERT_EQ(wheels.size(), 6u);
    }
    /// A flat floor at height 0.
    void floor() { box("Floor", {0, -1, 0}, {600, 2, 600}); }
    /// A plane through the origin tilted about x by `degrees` (rising towards -z).
    Quaternion slope(float degrees) {
        // The box is 2 thick and its centre lies 1 below the origin along the tilted normal, so
        // its top face passes through the origin. The rotation is returned for callers to place
        // things in the slope's own frame.
        Quaternion q = Quaternion::euler(degrees, 0, 0);
        box("Slope", q * Vector3{0, -1, 0}, {200, 2, 200}, 0, q);
        return q;
    }
    void brakeAll(float torque) {
        for (auto& w : wheels)
            w->brakeTorque = torque;
    }
    // Indices 2 to 5 are the middle and rear pairs. The front pair, 0 and 1, stays undriven, and
    // several tests rely on that.
    void drive(float torque) {
        for (int i = 2; i < 6; ++i)
            wheels[i]->motorTorque = torque;
    }
    float speed() const { return body->velocity().length(); }
    /// Yaw of the truck's forward axis, degrees, positive turning right.
    float heading() const {
        // With x as the first argument, facing +z gives 0, facing +x gives 90, and a forward axis
        // of (0.7, 0, 0.7) gives 45.
        Vector3 f = truck->transform().forward();
        return std::atan2(f.x, f.z) * 180 / std::numbers::pi_v<float>;
    }
};

TEST_F(Truck, SettlesOnFlatGroundAtEveryWheelsTargetPosition) {
    floor();
    spawn({0, kTruckRestHeight + 0.1f, 0});
    world.simulate(3);
    for (auto& w : wheels) {
        SCOPED_TRACE(w->object().name());
        EXPECT_TRUE(w->isGrounded());
        // The target position is a fraction of the suspension's travel, so the product is a length
        // that compares with compression(). A target of 0.5 on 0.3 m of travel would mean 0.15 m.
        float target = w->suspensionSpring.targetPosition * w->suspensionDistance;
        EXPECT_NEAR(w->compression(), target, 0.01f);
        EXPECT_GT(w->sprungMass(), 300.0f);
    }
    EXPECT_LT(speed(), 0.01f);
}

TEST_F(Truck, ParkedWithBrakesOnASlopeDoesNotCreep) {
    for (float degrees : {15.0f, 25.0f}) {
        SCOPED_TRACE(degrees);
        // Starts each angle from an empty scene, so the slope and truck of the previous angle are
        // not in the way. The fixture's members are refilled by spawn() below.
        world.load(R"({"objects": []})");
        Quaternion q = slope(degrees);
        // The offset is turned with the slope, so the truck starts 0.05 above its rest height
        // measured along the slope's normal, not straight up.
        spawn(q * Vector3{0, kTruckRestHeight + 0.05f, 0}, q);
        brakeAll(3000);
        world.simulate(2);
        // Taken after two seconds so that the suspension's settling does not count as creep.
        Vector3 parked = body->position();
        world.simulate(8);
        EXPECT_LT(distance(body->position(), parked), 0.01f);
    }
}

TEST_F(Truck, MotorTorqueReachesTenMetresPerSecondWithinTenSeconds) {
    floor();
    spawn({0, kTruckRestHeight, 0});
    world.simulate(1);
    drive(900);
    float seconds = 0;
    // Six steps count as 0.1 s, which is 60 steps a second. The loop ends on speed or on time, and
    // the check on seconds below tells which.
    while (speed() < 10 && seconds < 10) {
        world.step(6);
        seconds += 0.1f;
    }
    EXPECT_LT(seconds, 10) << "speed " << speed();
    EXPECT_GT(body->velocity().z, 9.5f) << "straight ahead";
    EXPECT_GT(wheels[2]->rpm(), 0.0f);
    // Turns per minute times 2 pi / 60 gives radians per second, and times the radius the speed of
    // the rim. At a radius of 0.5 m, 191 rpm is 20 rad/s, or 10 m/s.
    EXPECT_NEAR(wheels[0]->rpm() * 2 * std::numbers::pi_v<float> / 60 * wheels[0]->radius, speed(),
                0.5f)
        << "an undriven wheel rolls with the ground";
}

TEST_F(Truck, SteeringTurnsIt) {
    floor();
    spawn({0, kTruckRestHeight, 0});
    world.simulate(1);
    drive(600);
    wheels[0]->steerAngle = wheels[1]->steerAngle = 20;
    world.simulate(6);
    EXPECT_GT(heading(), 45) << "a positive steer angle turns right";
    EXPECT_GT(truck->transform().position().x, 3);
    // The up axis's y is the cosine of the lean, so 0.05 allows about 18 degrees.
    EXPECT_LT(std::abs(truck->transform().up().y - 1), 0.05f) << "it stays on its wheels";
}

TEST_F(Truck, DroppedFromTwentyMetresLandsOnTerrain) {
    TerrainCollider& ground = terrain(
        65, 128, [](float x, float z) { return 1.5f * std::sin(x * 0.07f) + std::cos(z * 0.05f); });
    Vector3 start{2, 0, 3};
    // Measured from the ground under the start, so the drop is 20 m whatever the height of the
    // terrain there.
    start.y = ground.heightAt(start) + 20;
    spawn(start);
    brakeAll(3000);
    // Starts above any clearance the drop can have, so the first frame replaces it. The clearance
    // is taken after every step because a brief dip at impact would not show at the end, and under
    // the truck's current position because it may move sideways.
    float lowest = 100;
    for (int frame = 0; frame < 300; ++frame) {
        world.step();
        Vector3 p = body->position();
        lowest = std::min(lowest, p.y - ground.heightAt(p));
    }
    // Fully compressed, the chassis floor sits 0.4 m above the ground: the origin 0.9 m.
    EXPECT_GT(lowest, 0.5f) << "it never sinks into the terrain";
    Vector3 p = body->position();
    EXPECT_NEAR(p.y - ground.heightAt(p), kTruckRestHeight, 0.1f) << "resting on its wheels";
    EXPECT_LT(speed(), 0.05f);
    int grounded = 0;
    for (auto& w : wheels)
        grounded += w->isGrounded();
    EXPECT_EQ(grounded, 6);
}

TEST_F(Truck, WheelsSpinFreelyInTheAirAndLockUnderHardBraking) {
    floor();
    spawn({0, kTruckRestHeight, 0});
    world.simulate(1);
    drive(900);
    world.simulate(5);
    drive(0);
    brakeAll(20000);
    // Long enough for the brakes to stop the wheels, short enough that the truck itself is still
    // moving. The rpm must then be exactly 0, not merely small.
    world.simulate(0.2f);
    float sliding = speed();
    EXPECT_GT(sliding, 4) << "still sliding";
    for (auto& w : wheels)
        EXPECT_EQ(w->rpm(), 0) << w->object().name() << " is locked";
    world.simulate(3);
    EXPECT_LT(speed(), 0.01f);

    // Lifted off the ground, driven wheels spin up to their cap and no further.
    body->isKinematic = true;
    truck->transform().setPosition({0, 10, 0});
    brakeAll(0);
    drive(900);
    world.simulate(1);
    for (int i = 2; i < 6; ++i) {
        EXPECT_FALSE(wheels[i]->isGrounded());
        EXPECT_NEAR(wheels[i]->rpm(), wheels[i]->maxRpm, 1e-2f);
    }
    EXPECT_EQ(wheels[0]->rpm(), 0) << "an undriven wheel in the air keeps still";
}

TEST_F(Truck, AWheelMovedToAnotherBodyCarriesThatBody) {
    floor();
    spawn({0, kTruckRestHeight, 0});
    // A loose body of mass 200 without wheels, far enough to the side not to touch the truck.
    SceneObject& cart = box("Cart", {10, 1, 0}, {2, 0.5f, 2}, 200);
    world.step(5);
    // Adds up the load of the wheels attached to one body, matching bodies by address. The sum
    // should equal that body's mass however many wheels share it.
    auto carried = [&](const RigidBody& b) {
        float sum = 0;
        for (auto& w : wheels)
            if (w->attachedRigidBody().get() == &b) sum += w->sprungMass();
        return sum;
    };
    EXPECT_NEAR(carried(*body), body->mass, 1.0f);
    ASSERT_TRUE(wheels[0]->object().setParent(&cart).ok());
    // The new parent is followed by a step before the wheel's body and the shared loads are
    // checked.
    world.step();
    ASSERT_EQ(wheels[0]->attachedRigidBody().get(), cart.component<RigidBody>().get());
    EXPECT_NEAR(carried(*body), body->mass, 1.0f) << "the truck's other wheels share its mass";
    EXPECT_NEAR(wheels[0]->sprungMass(), 200, 0.01f) << "the cart's only wheel carries it all";
}

/// Flat ground at height 0 as a probe reports it, with no collider behind it.
class FlatGroundProbe : public GroundProbe {
public:
    bool cast(const btVector3& from, const btVector3& to, const btCollisionObject*,
              RayHit& hit) const override {
        // A hit needs the segment to start at or above height 0 and end at or below it.
        if (from.y() < 0 || to.y() > 0) return false;
        hit = {};
        // The share of the way down at which the segment meets height 0: from 1.5 to -0.5 it is
        // 1.5 / 2 = 0.75.
        hit.fraction = from.y() / (from.y() - to.y());
        hit.point = from.lerp(to, hit.fraction);
        return true;
    }
};

TEST_F(Truck, WheelsFindTheGroundThroughTheWorldsProbe) {
    FlatGroundProbe probe;
    PhysicsWorld& physics = scene().system<PhysicsWorld>();
    physics.setGroundProbe(&probe);
    spawn({0, kTruckRestHeight + 0.1f, 0}); // over no collider at all
    world.simulate(3);
    for (auto& w : wheels)
        EXPECT_TRUE(w->isGrounded()) << w->object().name();
    EXPECT_NEAR(truck->transform().position().y, kTruckRestHeight, 0.02f);
    // The world uses the probe by pointer, so it must outlive the steps taken with it. Null brings
    // back the rays, which find no collider, and the truck falls.
    physics.setGroundProbe(nullptr);
    world.simulate(1);
    EXPECT_LT(truck->transform().position().y, 0.0f) << "back on rays, there is no ground";
}

TEST_F(Truck, TrailerOnAHitchStaysParkedOnASlope) {
    Quaternion q = slope(17);
    spawn(q * Vector3{0, kTruckRestHeight + 0.05f, 0}, q);
    // The trailer's hitch point meets the truck's towing point 3.4 m behind its centre.
    Ref<SceneObject> trailer = world.engine().instantiate(
        "TestTrailer", q * Vector3{0, kTruckRestHeight + 0.1f, -6.6f}, q);
    ASSERT_TRUE(trailer);
    trailer->component<HitchJoint>()->connectedBody = body;
    // The wheels list holds the truck's wheels only, so this call brakes nothing on the trailer.
    brakeAll(3000);
    world.simulate(2);
    ASSERT_TRUE(trailer->component<HitchJoint>()->isConnected());
    Ref<RigidBody> towed = trailer->component<RigidBody>();
    Vector3 truckParked = body->position(), trailerParked = towed->position();
    world.simulate(8);
    EXPECT_LT(distance(towed->position(), trailerParked), 0.01f);
    EXPECT_LT(distance(body->position(), truckParked), 0.01f);
}

} // namespace
} // namespace hh::test
