// Non-finite numbers written to wheels and bodies never reach the simulation: each refused
// input is logged once, the last finite value stands and the world stays finite.
#include "platform/physics/ParkedTruck.hpp"
#include "support/LogCapture.hpp"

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

using FiniteInput = ParkedTruck;

TEST_F(FiniteInput, EveryRefusedInputIsLoggedOnceAndTheTruckStaysOnItsWheels) {
    struct Case {
        const char* what; ///< as the log line names it
        std::function<void(ParkedTruck&)> write;
    };
    auto wheel = [](ParkedTruck& t) -> Wheel& { return *t.wheels[2]; };
    const Case cases[] = {
        {"motorTorque", [&](ParkedTruck& t) { wheel(t).motorTorque = kNaN; }},
        {"brakeTorque", [&](ParkedTruck& t) { wheel(t).brakeTorque = kInf; }},
        {"steerAngle", [&](ParkedTruck& t) { wheel(t).steerAngle = -kInf; }},
        {"spring", [&](ParkedTruck& t) { wheel(t).suspensionSpring.spring = kNaN; }},
        {"damper", [&](ParkedTruck& t) { wheel(t).suspensionSpring.damper = kInf; }},
        {"targetPosition",
         [&](ParkedTruck& t) { wheel(t).suspensionSpring.targetPosition = kNaN; }},
        {"suspensionDistance", [&](ParkedTruck& t) { wheel(t).suspensionDistance = kNaN; }},
        {"forceAppPointDistance", [&](ParkedTruck& t) { wheel(t).forceAppPointDistance = kInf; }},
        {"radius", [&](ParkedTruck& t) { wheel(t).radius = kNaN; }},
        {"forwardAsymptoteValue",
         [&](ParkedTruck& t) { wheel(t).forwardFriction.asymptoteValue = kNaN; }},
        {"velocity",
         [](ParkedTruck& t) {
             t.body->setVelocity({0, kNaN, 0});
         }},
        {"angular velocity",
         [](ParkedTruck& t) {
             t.body->setAngularVelocity({kInf, 0, 0});
         }},
        {"force",
         [](ParkedTruck& t) {
             t.body->addForce({0, kInf, 0});
         }},
        {"force position",
         [](ParkedTruck& t) {
             t.body->addForceAtPosition({0, 1000, 0}, {kNaN, 0, 0});
         }},
        {"torque",
         [](ParkedTruck& t) {
             t.body->addTorque({0, 0, kNaN});
         }},
        {"centerOfMass",
         [](ParkedTruck& t) {
             t.body->centerOfMass = {0, kNaN, 0};
         }},
        {"mass", [](ParkedTruck& t) { t.body->mass = kInf; }},
        {"position",
         [](ParkedTruck& t) {
             t.truck->transform().setPosition({kNaN, 0, 0});
         }},
        {"rotation",
         [](ParkedTruck& t) {
             t.truck->transform().setRotation(Quaternion{0, kNaN, 0, 1});
         }},
        {"drag", [](ParkedTruck& t) { t.body->drag = kNaN; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spawn();
        const Vector3 parked = body->position();
        LogCapture log;
        // Written again every frame, as a faulty controller would.
        for (int frame = 0; frame < 90; ++frame) {
            c.write(*this);
            world.step();
        }
        expectFinite();
        EXPECT_EQ(log.count(std::string("Physics refused a non-finite ") + c.what + " for "), 1);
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
