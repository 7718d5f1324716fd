#pragma once

#include "platform/physics/PhysicsFixture.hpp"

#include <cmath>

namespace hh::test {

inline bool finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool finite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

/// The test truck parked on a floor, for tests that feed its body and wheels bad values.
struct ParkedTruck : PhysicsFixture {
    SceneObject* truck = nullptr;
    Ref<RigidBody> body;
    std::vector<Ref<Wheel>> wheels;

    /// The test truck settled on a floor.
    void spawn() {
        world.load(R"({"objects": []})");
        box("Floor", {0, -1, 0}, {600, 2, 600});
        Ref<SceneObject> made = world.engine().instantiate("TestTruck", {0, 1.1f, 0}, {});
        ASSERT_TRUE(made);
        truck = made.get();
        body = truck->component<RigidBody>();
        wheels = truck->componentsInChildren<Wheel>();
        world.simulate(1);
    }
    /// Everything the simulation gives back about the truck is finite.
    void expectFinite() {
        EXPECT_TRUE(finite(body->position()));
        EXPECT_TRUE(finite(body->rotation()));
        EXPECT_TRUE(finite(body->velocity()));
        EXPECT_TRUE(finite(body->angularVelocity()));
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

} // namespace hh::test
