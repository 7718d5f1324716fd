// Trigger volumes: enter, stay and leave for bodies passing through, and leaves when the
// body inside goes away.
#include "platform/physics/PhysicsFixture.hpp"
#include "platform/physics/TriggerListener.hpp"

namespace hh::test {
namespace {

/// Counts the trigger reports its object receives and keeps the last one.
class TriggerCount : public Component, public TriggerListener {
public:
    int entered = 0, staying = 0, left = 0;
    TriggerReport last;
    void onTriggerEntered(const TriggerReport& r) override { ++entered, last = r; }
    void onTriggerStaying(const TriggerReport& r) override { ++staying, last = r; }
    void onTriggerLeft(const TriggerReport& r) override { ++left, last = r; }
};

struct Triggers : PhysicsFixture {
    TriggerCount* zone = nullptr;
    TriggerCount* visitor = nullptr;
    SceneObject* crate = nullptr;

    /// A zone 2 m deep along x, and a crate gliding through it at 5 m/s without gravity.
    Triggers() {
        zone = &triggerBox("Zone", {0, 0, 0}, {2, 2, 2}).addComponent<TriggerCount>();
        crate = &box("Crate", {-3, 0, 0}, {0.5f, 0.5f, 0.5f}, 10);
        crate->setTag("Item");
        crate->component<RigidBody>()->useGravity = false;
        visitor = &crate->addComponent<TriggerCount>();
        world.step();
        crate->component<RigidBody>()->setVelocity({5, 0, 0});
    }
};

TEST_F(Triggers, BodyPassingThroughEntersStaysAndLeavesOnce) {
    world.simulate(1.6f);
    for (TriggerCount* side : {zone, visitor}) {
        EXPECT_EQ(side->entered, 1);
        EXPECT_EQ(side->left, 1);
        // Inside for (2 + 0.5) m at 5 m/s: 0.5 s, 25 steps, the first of them the entry.
        EXPECT_NEAR(side->staying, 24, 2);
    }
    EXPECT_EQ(zone->last.tag, "Item");
    EXPECT_EQ(zone->last.object.get(), crate);
    EXPECT_EQ(zone->last.body.get(), crate->component<RigidBody>().get());
    EXPECT_EQ(visitor->last.tag, "Untagged");
    EXPECT_FALSE(visitor->last.body) << "the zone is static";
    EXPECT_NEAR(crate->component<RigidBody>()->velocity().x, 5, 1e-3f)
        << "a trigger blocks nothing";
}

TEST_F(Triggers, LeaveIsReportedWhenTheBodyInsideGoesAway) {
    struct Case {
        const char* what;
        bool destroy;
    };
    for (Case c : {Case{"destroyed", true}, Case{"deactivated", false}}) {
        SCOPED_TRACE(c.what);
        zone->entered = zone->left = 0;
        SceneObject& inside = box("Inside", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, 10);
        inside.setTag("Player");
        inside.component<RigidBody>()->useGravity = false;
        world.step(3);
        ASSERT_EQ(zone->entered, 1);
        if (c.destroy)
            inside.destroy();
        else
            inside.setActive(false);
        world.step(3);
        EXPECT_EQ(zone->left, 1);
        EXPECT_EQ(zone->last.tag, "Player");
    }
}

TEST_F(Triggers, ZoneSwitchedOffTellsTheVisitorItLeft) {
    world.simulate(0.5f);
    ASSERT_EQ(visitor->entered, 1);
    zone->object().setActive(false);
    EXPECT_EQ(visitor->left, 1);
    world.simulate(0.5f);
    EXPECT_EQ(visitor->left, 1);
    EXPECT_EQ(zone->left, 0) << "the switched-off side hears nothing";
}

} // namespace
} // namespace hh::test
