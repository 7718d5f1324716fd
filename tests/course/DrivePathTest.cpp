// The course's path: its waypoints in the order given, or its children in theirs.
#include "level/DrivePath.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

// Loads one scene with two DrivePath components, one with a waypoint list and one with only
// children, and compares the points each returns.
TEST(DrivePath, GivesItsWaypointsInOrderOrElseItsChildren) {
    TestWorld world;
    world.load(R"({"objects": [
        {"id": "listed", "components": [{"type": "DrivePath", "fields": {
            "waypoints": [{"object": "b"}, {"object": "a"}, {"object": "gone"}]}}]},
        {"id": "a", "position": [1, 0, 0]},
        {"id": "b", "position": [0, 0, 5], "parent": "listed"},
        {"id": "gone", "position": [9, 9, 9]},
        {"id": "kids", "position": [10, 0, 0], "components": [{"type": "DrivePath"}]},
        {"id": "k1", "parent": "kids", "position": [0, 1, 0]},
        {"id": "k2", "parent": "kids", "position": [0, 2, 0]}]})");
    // The step after destroy() lets the removal finish before the points are read.
    world.scene().find("gone")->destroy();
    world.step();
    auto paths = world.scene().findComponents<DrivePath>();
    ASSERT_EQ(paths.size(), 2u);
    // The list names b before a, so b's point comes first although a stands earlier in the scene.
    // Object b is also a child of the path, yet appears once.
    EXPECT_EQ(paths[0]->points(), (std::vector<Vector3>{{0, 0, 5}, {1, 0, 0}}))
        << "the list, not the children; a destroyed waypoint is left out";
    // The parent stands at x 10, so k1's local (0, 1, 0) becomes (10, 1, 0).
    EXPECT_EQ(paths[1]->points(), (std::vector<Vector3>{{10, 1, 0}, {10, 2, 0}}))
        << "world positions of the children";
}

} // namespace
} // namespace hh::test
