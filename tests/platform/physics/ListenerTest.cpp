// Trigger and collision reports go to the components of an object that listen for them, each
// call guarded, and to no other component.
#include "platform/physics/CollisionListener.hpp"
#include "platform/physics/PhysicsFixture.hpp"
#include "platform/physics/TriggerListener.hpp"
#include "support/LogCapture.hpp"

#include <stdexcept>

namespace hh::test {
namespace {

/// Counts every report it hears.
struct Listening : Component, TriggerListener, CollisionListener {
    int entered = 0, collisions = 0;
    void onTriggerEntered(const TriggerReport&) override { ++entered; }
    void onCollision(const CollisionReport&) override { ++collisions; }
};
/// Fails on every report.
struct Failing : Component, TriggerListener, CollisionListener {
    void onTriggerEntered(const TriggerReport&) override { throw std::runtime_error("no entry"); }
    void onCollision(const CollisionReport&) override { throw std::runtime_error("no touch"); }
};
/// Has methods of the listeners' names but listens to nothing.
struct Deaf : Component {
    int heard = 0;
    void onTriggerEntered(const TriggerReport&) { ++heard; }
    void onCollision(const CollisionReport&) { ++heard; }
};

/// Before, beside and after the failing one; one more listener switched off.
struct Audience {
    Listening* before;
    Failing* failing;
    Deaf* deaf;
    Listening* after;
    Listening* off;
    explicit Audience(SceneObject& o)
        : before(&o.addComponent<Listening>()), failing(&o.addComponent<Failing>()),
          deaf(&o.addComponent<Deaf>()), after(&o.addComponent<Listening>()),
          off(&o.addComponent<Listening>()) {
        off->setEnabled(false);
    }
};

using Listeners = PhysicsFixture;

TEST_F(Listeners, TriggerReportsReachTheListenersOnly) {
    LogCapture log;
    Audience zone(triggerBox("Zone", {0, 0, 0}, {2, 2, 2}));
    box("Crate", {0, 3, 0}, {0.5f, 0.5f, 0.5f}, 10); // falls into the zone
    world.simulate(1);
    for (Listening* l : {zone.before, zone.after})
        EXPECT_EQ(l->entered, 1);
    EXPECT_EQ(zone.off->entered, 0) << "a disabled listener hears nothing";
    EXPECT_EQ(zone.deaf->heard, 0);
    EXPECT_EQ(log.count("(trigger report): no entry"), 1);

    // A listener added once reports are flowing is told too, and so is its own side.
    SceneObject& late = box("Late", {0, 3, 0}, {0.5f, 0.5f, 0.5f}, 10);
    auto& lateSide = late.addComponent<Listening>();
    auto& lateZone = zone.before->object().addComponent<Listening>();
    world.simulate(1);
    EXPECT_EQ(lateSide.entered, 1);
    EXPECT_EQ(lateZone.entered, 1);
}

TEST_F(Listeners, CollisionReportsReachTheListenersOnly) {
    LogCapture log;
    box("Ground", {0, 0, 0}, {10, 1, 10});
    SceneObject& crate = box("Crate", {0, 2, 0}, {0.5f, 0.5f, 0.5f}, 10);
    Audience crateSide(crate);
    world.simulate(1.5f);
    for (Listening* l : {crateSide.before, crateSide.after})
        EXPECT_EQ(l->collisions, 1);
    EXPECT_EQ(crateSide.off->collisions, 0);
    EXPECT_EQ(crateSide.deaf->heard, 0);
    EXPECT_EQ(log.count("(collision report): no touch"), 1);
}

} // namespace
} // namespace hh::test
