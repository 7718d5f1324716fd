// Springs, dampers, force points and suspension travel derived from the sprung mass.
#include "vehicle/EasySuspension.hpp"
#include "platform/physics/PhysicsFixture.hpp"
#include "support/LogCapture.hpp"

namespace hh::test {

namespace {

/// A kinematic 400 kg body whose one wheel, right under its centre of mass, carries it all.
struct Suspended : PhysicsFixture {
    SceneObject* root = nullptr;
    Ref<Wheel> wheel;
    EasySuspension* easy = nullptr;

    // The root is activated last, once the body, the wheel and the suspension component are all in
    // place with their starting values.
    void build(float targetPosition = 0.5f) {
        SceneObject& r = inactiveObject("Truck", {0, 5, 0});
        root = &r;
        auto& body = r.addComponent<RigidBody>();
        body.mass = 400;
        body.isKinematic = true;
        body.centerOfMass = {0, 0.2f, 0};
        wheel = addWheel(r, "Wheel", {0, -0.5f, 0});
        wheel->suspensionSpring.targetPosition = targetPosition;
        easy = &r.addComponent<EasySuspension>();
        r.setActive(true);
    }
    Ref<Wheel> addWheel(SceneObject& parent, std::string name, Vector3 local) {
        SceneObject& o = inactiveObject(std::move(name), {});
        EXPECT_TRUE(o.setParent(&parent, false).ok());
        o.transform().setLocalPosition(local);
        auto& w = o.addComponent<Wheel>();
        w.radius = 0.4f;
        w.suspensionDistance = 0.3f;
        // The spring and damper are starting values that tests compare against to see that a wheel
        // was left alone. The target position is read back from the wheel, so replacing the whole
        // struct keeps its default.
        w.suspensionSpring = {35000, 4500, w.suspensionSpring.targetPosition};
        o.setActive(true);
        return Ref<Wheel>(&w);
    }
};

TEST_F(Suspended, TunesTheWheelForItsSprungMass) {
    struct Case {
        const char* name;
        float frequency, ratio, target;
        bool setDistance;
        float spring, damper, distance;
    };
    const float g = 9.81f;
    // Spring is mass times frequency squared, and damper is 2 * ratio * sqrt(spring * mass). For
    // the defaults that gives 400 * 10 * 10 = 40000 and 2 * 0.8 * sqrt(40000 * 400) = 6400. Travel
    // is the weight over target * spring: 3924 / 20000 = 0.1962 m.
    const Case cases[] = {
        {"the defaults", 10, 0.8f, 0.5f, true, 40000, 6400, 400 * g / (0.5f * 40000)},
        {"softer, critically damped", 5, 1, 0.25f, true, 10000, 4000, 400 * g / (0.25f * 10000)},
        {"target position 0 leaves the travel", 10, 0.8f, 0, true, 40000, 6400, 0.3f},
        {"travel not derived", 10, 0.8f, 0.5f, false, 40000, 6400, 0.3f},
        // No spring to size the travel with: the wheel is left as it was.
        {"natural frequency 0", 0, 0.8f, 0.5f, true, 35000, 4500, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh empty scene for each case, so that the truck of the case before is gone and its
        // tuned values do not carry over.
        world.load(R"({"objects": []})");
        build(c.target);
        easy->naturalFrequency = c.frequency;
        easy->dampingRatio = c.ratio;
        easy->setSuspensionDistance = c.setDistance;
        // Three frames of 1/60 s make 0.05 s, long enough for a physics step to work out the
        // sprung mass; one frame is not.
        world.step(3);
        // Stops here if the load is wrong, since the expected values below are worked out for 400
        // kg.
        ASSERT_NEAR(wheel->sprungMass(), 400, 1e-3f);
        EXPECT_NEAR(wheel->suspensionSpring.spring, c.spring, 0.5f);
        EXPECT_NEAR(wheel->suspensionSpring.damper, c.damper, 0.5f);
        EXPECT_NEAR(wheel->suspensionSpring.targetPosition, c.target, 1e-6f);
        EXPECT_NEAR(wheel->suspensionDistance, c.distance, 1e-5f);
    }
}

TEST_F(Suspended, PlacesTheTyreForcesFromTheCentreOfMass) {
    build();
    world.step(3);
    // Centre of mass 0.2 up, wheel 0.5 down, radius 0.4, less the shift of 0.03.
    EXPECT_NEAR(wheel->forceAppPointDistance, 0.2f + 0.5f + 0.4f - 0.03f, 1e-5f);
    // The sum is now 0.2 + 0.5 + 0.4 - 0.1 = 1.0. One frame is enough this time, because the
    // sprung mass is already known.
    easy->forceShift = 0.1f;
    world.step();
    EXPECT_NEAR(wheel->forceAppPointDistance, 1.0f, 1e-5f) << "field changes count next frame";
}

TEST_F(Suspended, BeforeThePhysicsHasWeighedTheLoadNothingIsWritten) {
    build();
    world.step(); // a frame shorter than a physics step: the sprung mass is still 0
    // Guards the premise: with a sprung mass already known, the checks below would be testing
    // something else.
    ASSERT_EQ(wheel->sprungMass(), 0);
    EXPECT_EQ(wheel->suspensionSpring.spring, 35000);
    EXPECT_EQ(wheel->suspensionSpring.damper, 4500);
    EXPECT_EQ(wheel->suspensionDistance, 0.3f);
    EXPECT_EQ(wheel->forceAppPointDistance, 0);
}

TEST_F(Suspended, ReachesWheelsOnActiveDescendantsOnly) {
    build();
    SceneObject& axle = inactiveObject("Axle", {});
    ASSERT_TRUE(axle.setParent(root, false).ok());
    // The axle must be active itself, or the wheel below it would not count as being on an active
    // descendant.
    axle.setActive(true);
    Ref<Wheel> deep = addWheel(axle, "Deep", {0, -0.5f, 1});
    Ref<Wheel> hidden = addWheel(*root, "Hidden", {0, -0.5f, -1});
    // Switched off before the first frame, so its spring should still hold the 35000 that
    // addWheel() gave it.
    hidden->object().setActive(false);
    world.step(3);
    EXPECT_GT(deep->sprungMass(), 0);
    // The body's load is now shared between wheels, so the expected spring follows this wheel's
    // own sprung mass; 100 is the default natural frequency of 10 squared.
    EXPECT_NEAR(deep->suspensionSpring.spring, deep->sprungMass() * 100, 0.5f);
    EXPECT_EQ(hidden->suspensionSpring.spring, 35000);
}

TEST(EasySuspension, TheTestTruckSettlesOnItsTunedWheelsFromTheFirstFrame) {
    LogCapture log;
    TestWorld world;
    // The floor box is 2 m high and centred at -1, which puts its top at height 0.
    world.load(R"({"objects": [{"id": "floor", "position": [0, -1, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [100, 2, 100]}}]}]})");
    Ref<SceneObject> truck = world.engine().instantiate("TestTruck", {0, 1.1f, 0}, {});
    ASSERT_TRUE(truck);
    truck->addComponent<EasySuspension>();
    world.simulate(3);
    // While the sprung mass is 0 the spring would be 0 too, and the travel, weight over target *
    // spring, would come to 0 / 0.
    EXPECT_EQ(log.count("non-finite"), 0) << "nothing non-finite is written, not even before "
                                             "the first physics step";
    EXPECT_EQ(log.count("Error"), 0);
    for (auto& w : truck->componentsInChildren<Wheel>()) {
        SCOPED_TRACE(w->object().name());
        EXPECT_TRUE(w->isGrounded());
        EXPECT_NEAR(w->suspensionSpring.spring, w->sprungMass() * 100, 1);
        // At rest the spring carries the weight, so compression is weight / spring, which is the
        // target position times the derived travel. With 400 kg and the defaults that would be
        // 3924 / 40000 = 0.0981 m, half of 0.1962 m.
        EXPECT_NEAR(w->compression(), w->suspensionSpring.targetPosition * w->suspensionDistance,
                    0.01f);
    }
    EXPECT_LT(truck->component<RigidBody>()->velocity().length(), 0.01f);
}

} // namespace
} // namespace hh::test
