// Non-finite numbers written to wheels and bodies never reach the simulation: each refused
// input is logged once, the last finite value stands and the world stays finite.
#include "platform/physics/PhysicsFixture.hpp"
#include "support/LogCapture.hpp"

#include <cmath>
#include <functional>
#include <limits>

namespace hh::test {
namespace {

// Drives a settled truck with NaN and infinite values, written through wheel and body fields, body
// calls and transform setters, and checks what the simulation gives back. The first test walks a
// table of single bad writes and rebuilds the scene for each, so no case starts from another's
// result. The second follows one wheel's motor torque from finite to refused, finite and refused
// again. Both need spawn() to run before the truck, body or wheels are touched, and capture the
// log only after it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

bool finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool finite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// The handles are empty until spawn() fills them, and each further spawn() replaces all three
// together, so a test must not keep a wheel or body from an earlier one.
struct FiniteInput : PhysicsFixture {
    SceneObject* truck = nullptr;
    Ref<RigidBody> body;
    std::vector<Ref<Wheel>> wheels;

    /// The test truck settled on a floor.
    void spawn() {
        world.load(R"({"objects": []})");
        // Centred at y -1 and 2 high, the floor has its top at y 0.
        box("Floor", {0, -1, 0}, {600, 2, 600});
        Ref<SceneObject> made = world.engine().instantiate("TestTruck", {0, 1.1f, 0}, {});
        ASSERT_TRUE(made);
        truck = made.get();
        body = truck->component<RigidBody>();
        wheels = truck->componentsInChildren<Wheel>();
        // One second of simulation lets the suspension settle, so that later movement can be
        // measured against a truck at rest.
        world.simulate(1);
    }
    /// Everything the simulation gives back about the truck is finite.
    void expectFinite() {
        EXPECT_TRUE(finite(body->position()));
        EXPECT_TRUE(finite(body->rotation()));
        EXPECT_TRUE(finite(body->velocity()));
        EXPECT_TRUE(finite(body->angularVelocity()));
        // The transform is checked beside the body because a bad value could show in the scene's
        // pose as well as in the body's.
        EXPECT_TRUE(finite(truck->transform().position()));
        for (auto& w : wheels) {
            Vector3 p;
            Quaternion q;
            w->worldPose(p, q);
            EXPECT_TRUE(finite(p) && finite(q)) << w->object().name();
            EXPECT_TRUE(std::isfinite(w->rpm()) && std::isfinite(w->compression()));
            EXPECT_TRUE(std::isfinite(w->state().contact.force));
        }
    }
};

TEST_F(FiniteInput, EveryRefusedInputIsLoggedOnceAndTheTruckStaysOnItsWheels) {
    struct Case {
        const char* what; ///< as the log line names it
        // Takes the fixture as an argument, so that the body and wheels are looked up at the time
        // of writing, after spawn() has replaced them.
        std::function<void(FiniteInput&)> write;
    };
    auto wheel = [](FiniteInput& t) -> Wheel& { return *t.wheels[2]; };
    const Case cases[] = {
        {"motorTorque", [&](FiniteInput& t) { wheel(t).motorTorque = kNaN; }},
        {"brakeTorque", [&](FiniteInput& t) { wheel(t).brakeTorque = kInf; }},
        {"steerAngle", [&](FiniteInput& t) { wheel(t).steerAngle = -kInf; }},
        {"spring", [&](FiniteInput& t) { wheel(t).suspensionSpring.spring = kNaN; }},
        {"damper", [&](FiniteInput& t) { wheel(t).suspensionSpring.damper = kInf; }},
        {"targetPosition",
         [&](FiniteInput& t) { wheel(t).suspensionSpring.targetPosition = kNaN; }},
        {"suspensionDistance", [&](FiniteInput& t) { wheel(t).suspensionDistance = kNaN; }},
        {"forceAppPointDistance", [&](FiniteInput& t) { wheel(t).forceAppPointDistance = kInf; }},
        {"radius", [&](FiniteInput& t) { wheel(t).radius = kNaN; }},
        {"forwardAsymptoteValue",
         [&](FiniteInput& t) { wheel(t).forwardFriction.asymptoteValue = kNaN; }},
        {"velocity",
         [](FiniteInput& t) {
             t.body->setVelocity({0, kNaN, 0});
         }},
        {"angular velocity",
         [](FiniteInput& t) {
             t.body->setAngularVelocity({kInf, 0, 0});
         }},
        {"force",
         [](FiniteInput& t) {
             t.body->addForce({0, kInf, 0});
         }},
        {"force position",
         [](FiniteInput& t) {
             // The force itself is finite, so only the position can cause the refusal.
             t.body->addForceAtPosition({0, 1000, 0}, {kNaN, 0, 0});
         }},
        {"torque",
         [](FiniteInput& t) {
             t.body->addTorque({0, 0, kNaN});
         }},
        {"centerOfMass",
         [](FiniteInput& t) {
             t.body->centerOfMass = {0, kNaN, 0};
         }},
        {"mass", [](FiniteInput& t) { t.body->mass = kInf; }},
        {"position",
         [](FiniteInput& t) {
             t.truck->transform().setPosition({kNaN, 0, 0});
         }},
        {"rotation",
         [](FiniteInput& t) {
             // One bad component is enough: the other three are finite.
             t.truck->transform().setRotation(Quaternion{0, kNaN, 0, 1});
         }},
        {"drag", [](FiniteInput& t) { t.body->drag = kNaN; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spawn();
        const Vector3 parked = body->position();
        // Created after spawn(), so that the counts below cover only the lines logged during the
        // 90 frames.
        LogCapture log;
        // Written again every frame, as a faulty controller would.
        for (int frame = 0; frame < 90; ++frame) {
            c.write(*this);
            world.step();
        }
        expectFinite();
        // For the first case the text sought is "Physics refused a non-finite motorTorque for ",
        // found once although the value was written 90 times.
        EXPECT_EQ(log.count(std::string("Physics refused a non-finite ") + c.what + " for "), 1);
        // The total of one also rules out a follow-up message under another name.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_LT(distance(body->position(), parked), 0.05f) << "the truck stays parked";
    }
}

TEST_F(FiniteInput, TheLastFiniteValueStandsAndAFiniteOneIsTakenAgain) {
    spawn();
    for (int i = 2; i < 6; ++i)
        wheels[i]->motorTorque = 900;
    world.simulate(1);
    LogCapture log;
    wheels[2]->motorTorque = kNaN;
    // Read after the bad write but before any step, so it is still the speed reached with 900 on
    // the wheels.
    const float before = body->velocity().z;
    world.simulate(1);
    EXPECT_GT(body->velocity().z, before + 0.5f) << "the wheel still drives with 900";
    expectFinite();

    // Finite again, then refused again: a new line, as it is a new fault (the log holds back a
    // line it wrote within its repeat window, so this one comes later).
    wheels[2]->motorTorque = 0;
    // One frame more than the repeat window; these steps also let the finite 0 be taken, which
    // ends the first fault.
    world.step(static_cast<int>(Log::kRepeatWindowFrames) + 1);
    wheels[2]->motorTorque = kNaN;
    world.step();
    // Two lines in all: one from the first refusal and one from the second.
    EXPECT_EQ(log.count("non-finite motorTorque for Wheel on 'WheelMiddleLeft'"), 2);
}

} // namespace
} // namespace hh::test
