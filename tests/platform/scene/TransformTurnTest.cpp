/*
 * Turns one child object under a parent that is itself turned 90 degrees about y, step after step,
 * so most checks start from the orientation left by the one before.
 */
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace hh {
namespace {

void expectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

TEST(TransformTurn, RotateInOwnAndWorldAxesAndLookAt) {
    test::TestWorld world;
    world.load(R"({"objects": [
      {"id": "p", "name": "Parent", "rotation": [0, 90, 0]},
      {"id": "c", "name": "Child", "parent": "p", "position": [0, 0, 0]}]})");
    Transform& child = world.scene().find("Child")->transform();

    child.rotate(Vector3{0, 90, 0});
    expectNear(child.forward(), {0, 0, -1}, "own y turn adds to the parent's 90");

    // With no turn of its own the child faces where the parent does, along +x.
    child.setLocalRotation(Quaternion::identity());
    child.rotate(Vector3{0, 0, 1}, 90, Transform::Space::Self);
    expectNear(child.forward(), {1, 0, 0}, "a turn about its own forward keeps the forward");
    child.rotate(Vector3{0, 0, 1}, 90, Transform::Space::World);
    // The absolute value leaves the direction of the turn open.
    EXPECT_NEAR(std::fabs(child.forward().y), 1, 1e-4) << "a world-z turn tips +x up or down";

    // Straight up is parallel to world up, so that axis cannot settle the roll here.
    child.lookAt(Vector3{0, 10, 0});
    expectNear(child.forward(), {0, 1, 0}, "look straight up");
    child.lookAt(Vector3{-5, 0, 0});
    expectNear(child.forward(), {-1, 0, 0}, "look along -x");
    expectNear(child.up(), {0, 1, 0}, "with world up kept");
    // The distance to the target is zero, which gives no direction to turn to.
    child.lookAt(child.position());
    expectNear(child.forward(), {-1, 0, 0}, "looking at itself changes nothing");
}

} // namespace
} // namespace hh
