// A joint that cannot be built (tied to its own body, or with a setting no constraint can take)
// ties nothing and says why once; one whose body is only missing waits for it without a word.
#include "platform/physics/HingeJoint.hpp"
#include "platform/physics/HitchJoint.hpp"
#include "platform/physics/PhysicsFixture.hpp"
#include "support/LogCapture.hpp"

#include <functional>
#include <limits>

namespace hh::test {
namespace {

using JointRefusal = PhysicsFixture;

// Runs every case against both joint types in a fresh scene: the joint is set up on an inactive
// object, activated, stepped, then judged by its connection, its log lines and the body's
// position.
TEST_F(JointRefusal, AJointThatCannotBeBuiltTiesNothingAndSaysSoOnce) {
    struct Case {
        const char* logged; ///< empty: the joint is built
        std::function<void(Joint&, RigidBody& own, RigidBody& other)> set;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first case is the control: a valid joint to the other body must connect and log nothing,
    // which shows that the refusals come from the bad setting and not from the setup.
    const Case cases[] = {
        {"", [](Joint& j, RigidBody&, RigidBody& other) { j.connectedBody = Ref(&other); }},
        {"its connectedBody is its own body; it ties nothing",
         [](Joint& j, RigidBody& own, RigidBody&) { j.connectedBody = Ref(&own); }},
        {"its anchor is not finite or beyond 10000 m; it ties nothing",
         [nan](Joint& j, RigidBody&, RigidBody&) {
             j.anchor = {nan, 0, 0};
         }},
        {"its axis is not finite",
         [](Joint& j, RigidBody&, RigidBody&) {
             // 1e30 is a finite float, but its square overflows to infinity, so an axis like this
             // has no usable length even though each component passes a plain finiteness check.
             j.axis = {0, 1e30f, 0};
         }},
        {"an angle limit is not finite",
         [nan](Joint& j, RigidBody&, RigidBody&) {
             // Only one of the two casts succeeds for a given joint, so the same case sets a bad
             // limit on whichever type is being tested.
             if (auto* hinge = dynamic_cast<HingeJoint*>(&j)) hinge->maxAngle = nan;
             if (auto* hitch = dynamic_cast<HitchJoint*>(&j)) hitch->yawLimit = nan;
         }},
    };
    for (bool hitch : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(hitch ? "HitchJoint " : "HingeJoint ") + c.logged);
            world.load(R"({"objects": []})");
            SceneObject& other = box("Other", {3, 5, 0}, {1, 1, 1}, 10);
            SceneObject& a = box("A", {0, 5, 0}, {1, 1, 1}, 10);
            // Inactive while the joint is added and set, so that it first starts with the case's
            // values already in place.
            a.setActive(false);
            Joint& j = hitch ? static_cast<Joint&>(a.addComponent<HitchJoint>())
                             : a.addComponent<HingeJoint>();
            c.set(j, *a.component<RigidBody>(), *other.component<RigidBody>());
            LogCapture log;
            a.setActive(true);
            // Many steps rather than one, so a refusal repeated on each step would show up as
            // extra lines.
            world.step(30);
            EXPECT_EQ(j.isConnected(), *c.logged == 0);
            EXPECT_EQ(log.count(std::string(hitch ? "HitchJoint" : "HingeJoint") +
                                " on 'A': " + c.logged),
                      *c.logged ? 1 : 0)
                << log.text();
            // Counts all lines, so an additional complaint with other wording fails the case too.
            EXPECT_EQ(log.lines().size(), *c.logged ? 1u : 0u) << log.text();
            EXPECT_TRUE(std::isfinite(a.transform().position().y));
        }
}

TEST_F(JointRefusal, AJointWaitsQuietlyForABodyAndIsBuiltWhenItComes) {
    world.load(R"({"objects": []})");
    SceneObject& other = box("Other", {3, 5, 0}, {1, 1, 1}, 10);
    SceneObject& a = box("A", {0, 5, 0}, {1, 1, 1}, 10);
    a.setActive(false);
    auto& hinge = a.addComponent<HingeJoint>();
    hinge.connectedBody = other.component<RigidBody>();
    // The reference still points at an existing component; it is the disabled body that leaves the
    // joint with nothing to tie to.
    other.component<RigidBody>()->setEnabled(false);
    LogCapture log;
    a.setActive(true);
    world.step(5);
    EXPECT_FALSE(hinge.isConnected());
    other.component<RigidBody>()->setEnabled(true);
    // A single step after the body is enabled must be enough to build the joint.
    world.step();
    EXPECT_TRUE(hinge.isConnected());
    EXPECT_TRUE(log.lines().empty()) << log.text();
}

} // namespace
} // namespace hh::test
