// Trucks from their templates held against the physics of sliding friction: the stopping
// distance of locked wheels and the steepest slope locked wheels hold on. Every truck
// template is a row; the friction coefficients come from its own wheels.
#include "platform/physics/PhysicsFixture.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "vehicle/TruckController.hpp"
#include "vehicle/VehicleController2017.hpp"

#include <cmath>
#include <numbers>
#include <string>

namespace hh::test {
namespace {

constexpr float kDegPerRad = 180 / std::numbers::pi_v<float>;

struct TruckPhysicsSanity : PhysicsFixture, ::testing::WithParamInterface<std::string> {
    Ref<SceneObject> truck;
    Ref<RigidBody> body;
    std::vector<Ref<Wheel>> wheels;

    float gravity() { return scene().system<PhysicsWorld>().gravity().length(); }

    /// Spawns the truck high enough to drop onto its wheels, braked before it lands so that it
    /// never rolls, and lets it settle.
    void spawn(Quaternion ground = {}) {
        truck = world.engine().instantiate(GetParam(), ground * Vector3{0, 2, 0}, ground);
        ASSERT_TRUE(truck);
        // A truck's controller drives and brakes its wheels every step; these are tests of
        // its body, wheels and tyres, so the controller stays off.
        if (auto c = truck->component<VehicleController2017>()) c->setEnabled(false);
        if (auto c = truck->component<TruckController>()) c->setEnabled(false);
        body = truck->component<RigidBody>();
        wheels = truck->componentsInChildren<Wheel>();
        ASSERT_TRUE(body);
        ASSERT_FALSE(wheels.empty());
        lockWheels();
        world.simulate(2);
        for (auto& w : wheels)
            ASSERT_TRUE(w->isGrounded()) << w->object().name() << " settles on the ground";
    }
    /// Brakes every wheel far harder than its tyre can hold.
    void lockWheels() {
        for (auto& w : wheels)
            w->brakeTorque = 100 * body->mass * gravity() * w->radius;
    }
    /// The friction coefficient of the tyres given by `of`, weighted by the load each wheel
    /// carries.
    template <class F> float friction(F&& of) const {
        float sum = 0, load = 0;
        for (auto& w : wheels) {
            sum += of(w->forwardFriction) * w->sprungMass();
            load += w->sprungMass();
        }
        return sum / load;
    }
    /// A locked tyre sliding along the ground is past the asymptote of its forward slip curve.
    float slidingFriction() const {
        return friction([](const FrictionCurve& c) { return c.asymptoteValue * c.stiffness; });
    }
    /// A locked tyre at rest does not slip: it grips with the peak of the curve.
    float restingFriction() const {
        return friction([](const FrictionCurve& c) { return c.extremumValue * c.stiffness; });
    }
};

TEST_P(TruckPhysicsSanity, LockedWheelsStopItWithinTheSlidingDistance) {
    box("Floor", {0, -1, 0}, {2000, 2, 2000});
    spawn();
    const float v0 = 20;
    body->setVelocity(truck->transform().forward() * v0);
    const Vector3 start = body->position();
    float seconds = 0;
    while (body->velocity().length() > 0.01f && seconds < 30) {
        world.step();
        seconds += 1.0f / 60;
    }
    ASSERT_LT(seconds, 30) << "it stops";
    const float travelled = distance(body->position(), start);

    // Decelerated by a = mu g from the tyres and k v from the body's drag: the distance to a
    // stop is v0 / k - a / k^2 ln(1 + k v0 / a), which is v0^2 / (2 a) without drag.
    const float a = slidingFriction() * gravity();
    const float k = body->drag;
    const float expected =
        k > 0 ? v0 / k - a / (k * k) * std::log(1 + k * v0 / a) : v0 * v0 / (2 * a);
    EXPECT_NEAR(travelled, expected, 0.25f * expected)
        << "mu " << slidingFriction() << ", drag " << k << ", " << seconds << " s";
    const Vector3 sideways = truck->transform().right();
    EXPECT_LT(std::abs(dot(body->position() - start, sideways)), 0.5f) << "it slides straight";
}

TEST_P(TruckPhysicsSanity, OnASlopeLockedWheelsHoldBelowTheirGripAndSlideAboveIt) {
    enum class Grip { Resting, Sliding };
    struct Case {
        Grip grip;   ///< the tyres' grip the slope is measured against
        float share; ///< tangent of the slope over that grip
        float speed; ///< metres per second down the slope as the brakes lock
        bool holds;
    };
    // Parked, a tyre holds with its resting grip; once sliding it has only its sliding grip,
    // so a slope between the two holds a parked truck and not a sliding one.
    const Case cases[] = {
        {Grip::Resting, 0.7f, 0, true},
        {Grip::Resting, 1.3f, 0, false},
        {Grip::Sliding, 1.3f, 5, false},
        {Grip::Sliding, 0.7f, 5, true},
    };
    // The grips of the template's wheels, loaded as they stand on flat ground.
    box("Floor", {0, -1, 0}, {400, 2, 400});
    spawn();
    const float resting = restingFriction(), sliding = slidingFriction();
    ASSERT_GT(resting, sliding) << "the slip curves of this template peak above their asymptote";
    for (const Case& c : cases) {
        const float mu = c.grip == Grip::Resting ? resting : sliding;
        const float degrees = std::atan(c.share * mu) * kDegPerRad;
        SCOPED_TRACE(testing::Message() << "slope " << degrees << " degrees");
        world.load(R"({"objects": []})");
        Quaternion q = Quaternion::euler(degrees, 0, 0);
        box("Slope", q * Vector3{0, -1, 0}, {1000, 2, 1000}, 0, q);
        spawn(q);
        const Vector3 normal = q * Vector3::up();
        const Vector3 g = scene().system<PhysicsWorld>().gravity();
        const Vector3 downhill = (g - normal * dot(g, normal)).normalized();
        if (c.speed > 0) body->setVelocity(downhill * c.speed);
        world.simulate(3);
        const Vector3 parked = body->position();
        const float v1 = dot(body->velocity(), downhill);
        world.simulate(1);
        const float v2 = dot(body->velocity(), downhill);
        const float moved = distance(body->position(), parked);
        if (c.holds) {
            EXPECT_LT(moved, 0.01f);
            continue;
        }
        // Sliding, it is pulled down by g (sin - mu cos) with the sliding grip, less its drag.
        const float angle = degrees / kDegPerRad;
        const float expected =
            gravity() * (std::sin(angle) - sliding * std::cos(angle)) - body->drag * (v1 + v2) / 2;
        EXPECT_GT(moved, 1.0f);
        EXPECT_NEAR(v2 - v1, expected, 0.1f * expected) << "from " << v1 << " m/s";
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, TruckPhysicsSanity,
                         ::testing::Values("TestTruck", "Hauler", "Tipper"));

} // namespace
} // namespace hh::test
