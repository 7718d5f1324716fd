// Euler angles (degrees, about z, then x, then y) and transforms through parents.
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

void expectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Rotation, EulerTurnsAboutZThenXThenY) {
    // z 90 takes x to y; x 90 then takes y to z; y 90 then takes z to x.
    Quaternion q = Quaternion::euler(90, 90, 90);
    expectNear(q * Vector3::right(), Vector3::right());
    // The same as composing the single turns in that order.
    Quaternion composed = Quaternion::angleAxis(90, Vector3::up()) *
                          Quaternion::angleAxis(90, Vector3::right()) *
                          Quaternion::angleAxis(90, Vector3::forward());
    expectNear(q * Vector3{1, 2, 3}, composed * Vector3{1, 2, 3});
    expectNear(Quaternion::euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    expectNear(Quaternion::euler(-90, 0, 0) * Vector3::forward(), Vector3::up());
}

TEST(Rotation, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    for (const Case& c : {Case{{10, 20, 30}, {10, 20, 30}}, Case{{-10, -20, -30}, {350, 340, 330}},
                          Case{{45, 370, 0}, {45, 10, 0}}, Case{{0, 0, -1.1f * 20}, {0, 0, 338}}}) {
        expectNear(Quaternion::euler(c.in).eulerAngles(), c.out, 2e-3f);
    }
    // Past the pole the angles differ but the rotation is the same.
    Quaternion q = Quaternion::euler(100, 30, 0);
    EXPECT_LT(angleBetween(Quaternion::euler(q.eulerAngles()), q), 1e-2f);
}

TEST(Rotation, WorldPoseFollowsParents) {
    TestWorld world;
    SceneObject& truck = world.scene().createObject("truck");
    truck.transform().setPosition({10, 0, 0});
    truck.transform().setEulerAngles({0, 90, 0});
    truck.transform().setLocalScale({2, 2, 2});
    SceneObject& wheel = world.scene().createObject("wheel", &truck);
    wheel.transform().setLocalPosition({0, 0, 1});
    expectNear(wheel.transform().position(), {12, 0, 0});
    expectNear(wheel.transform().forward(), Vector3::right());
    expectNear(truck.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});

    wheel.transform().setPosition({10, 4, 0});
    expectNear(wheel.transform().localPosition(), {0, 2, 0});
    ASSERT_TRUE(wheel.setParent(nullptr).ok()); // keeps its world pose
    expectNear(wheel.transform().position(), {10, 4, 0});
    EXPECT_NEAR(wheel.transform().eulerAngles().y, 90, 1e-3);
}

} // namespace
} // namespace hh::test
