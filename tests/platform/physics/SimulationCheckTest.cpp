// What the simulation gives back is checked each step: a body whose pose or velocity comes
// back non-finite or beyond what a body may have goes back to its last good pose, at rest,
// with one line in the log.
#include "platform/physics/PhysicsFixture.hpp"
#include "platform/physics/PhysicsLimits.hpp"
#include "platform/physics/bullet/PhysicsRecords.hpp"
#include "support/LogCapture.hpp"

#include <functional>

namespace hh::test {
namespace {

using SimulationCheck = PhysicsFixture;

TEST_F(SimulationCheck, ABodyGoneWrongGoesBackToItsLastGoodPoseAtRest) {
    struct Case {
        const char* wrong; ///< what the log line says went wrong
        std::function<void(RigidBody&)> breakIt;
    };
    const Case cases[] = {
        // A weight beyond a float: gravity's force is infinite, the next pose too.
        {"a non-finite pose",
         [](RigidBody& b) {
             b.physicsRecord()->body->setMassProps(3e38f, btVector3(1, 1, 1));
             b.physicsRecord()->body->setGravity(btVector3(0, -9.81f, 0));
         }},
        // The largest force game code may add, on the lightest body, every step.
        {"a speed over 1e4 m/s",
         [](RigidBody& b) {
             b.mass = static_cast<float>(physicsLimits::kBodyMass.min);
             b.addForce({physicsLimits::kMaxForce, 0, 0});
         }},
        {"a turning speed over 1e4 rad/s",
         [](RigidBody& b) { b.physicsRecord()->body->setAngularVelocity(btVector3(0, 2e4f, 0)); }},
        {"a position over 1e6 m out",
         [](RigidBody& b) {
             btRigidBody& rb = *b.physicsRecord()->body;
             rb.getWorldTransform().setOrigin(btVector3(0, 0.5f, 2e6f));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrong);
        world.load(R"({"objects": []})");
        box("Floor", {0, -1, 0}, {20, 2, 20});
        SceneObject& crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 10);
        RigidBody& body = *crate.component<RigidBody>();
        world.simulate(0.5f);
        const Vector3 rest = crate.transform().position();
        LogCapture log;
        for (int frame = 0; frame < 60; ++frame) {
            c.breakIt(body);
            world.step();
        }
        const Vector3 p = crate.transform().position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_LE(std::abs(p.z), physicsLimits::kMaxCoordinate);
        EXPECT_LE(body.velocity().length(), physicsLimits::kMaxSpeed);
        EXPECT_LE(body.angularVelocity().length(), physicsLimits::kMaxAngularSpeed);
        EXPECT_EQ(log.count(std::string("Physics stopped RigidBody on 'Crate': the simulation "
                                        "gave it ") +
                            c.wrong + "; it goes back to its last good pose, at rest"),
                  1)
            << log.text();
        if (std::string(c.wrong) != "a speed over 1e4 m/s") {
            EXPECT_LT(distance(p, rest), 1e-3f) << "it stays where it last was sound";
            EXPECT_EQ(body.velocity().length(), 0.0f);
        }
    }
}

} // namespace
} // namespace hh::test
