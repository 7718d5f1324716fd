// A joint stays where it is on its bodies when their centres of mass move after it is made
// (a trailer sets its centre of mass once it is hitched).
#include "platform/physics/HingeJoint.hpp"
#include "platform/physics/HitchJoint.hpp"
#include "platform/physics/PhysicsFixture.hpp"

namespace hh::test {
namespace {

using JointCentre = PhysicsFixture;

TEST_F(JointCentre, MovingACentreOfMassLeavesTheJointedBodiesWhereTheyAre) {
    enum class Kind { HitchToBody, HingeToWorld };
    for (Kind kind : {Kind::HitchToBody, Kind::HingeToWorld}) {
        SCOPED_TRACE(static_cast<int>(kind));
        world.load(R"({"objects": []})");
        SceneObject& a = box("A", {0, 5, 0}, {2, 1, 1}, 10);
        SceneObject& b = box("B", {2.5f, 5, 0}, {2, 1, 1}, 10);
        Ref<RigidBody> ra = a.component<RigidBody>(), rb = b.component<RigidBody>();
        ra->useGravity = rb->useGravity = false;
        a.setActive(false);
        if (kind == Kind::HitchToBody) {
            auto& hitch = a.addComponent<HitchJoint>();
            hitch.connectedBody = rb;
            hitch.anchor = {1.25f, 0, 0};
            hitch.pitchLimit = hitch.yawLimit = hitch.rollLimit = 0;
        } else {
            a.addComponent<HingeJoint>().anchor = {1.25f, 0, 0};
        }
        a.setActive(true);
        world.step(5);
        ra->centerOfMass = {-0.6f, 0.3f, 0.1f};
        rb->centerOfMass = {0.4f, -0.2f, 0};
        world.step(30);
        EXPECT_LT(distance(a.transform().position(), {0, 5, 0}), 1e-3f);
        EXPECT_LT(distance(b.transform().position(), {2.5f, 5, 0}), 1e-3f);
        EXPECT_LT(ra->velocity().length() + ra->angularVelocity().length(), 1e-3f);
    }
}

} // namespace
} // namespace hh::test
