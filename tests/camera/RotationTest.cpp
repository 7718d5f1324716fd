// Turntables: a camera pivot spinning about its own vertical, and objects turned every
// physics step about the world axes or their own up direction.
#include "camera/CameraRotate.hpp"
#include "camera/RotateGameObject.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>

namespace hh::test {
namespace {

/// One second in frames of one physics step each.
void runOneSecond(TestWorld& world) {
    // 50 frames of 0.02 s make 1 s, so a rate per second can be read directly as the angle turned:
    // 90 degrees per second ends at 90.
    for (int i = 0; i < 50; ++i)
        world.engine().runFrame(0.02f);
}

// The pivot is tilted by 10 degrees so that its own vertical differs from the world's; with no
// tilt, a turn about either axis would pass.
TEST(CameraRotate, SpinsAboutItsOwnVerticalCarryingTheCamera) {
    TestWorld world;
    world.load(R"({"objects": [
        {"id": "pivot", "name": "Pivot", "rotation": [10, 0, 0],
         "components": [{"type": "CameraRotate", "fields": {"speed": 90}}]},
        {"id": "cam", "name": "Cam", "parent": "pivot", "position": [0, 0, -10]}]})");
    Transform& pivot = world.scene().find("Pivot")->transform();
    // A copy taken before the run, while `pivot` is a reference that shows the current state
    // afterwards.
    Vector3 axis = pivot.up();
    runOneSecond(world);
    // The spin stands on the right of the tilt, which makes it a turn in the pivot's own frame. On
    // the left it would swing the tilted axis around the world's vertical.
    Quaternion expected = Quaternion::euler(10, 0, 0) * Quaternion::euler(0, 90, 0);
    EXPECT_LT(angleBetween(pivot.rotation(), expected), 0.05f);
    EXPECT_LT((pivot.up() - axis).length(), 1e-4f) << "its own vertical stays put";
    Vector3 cam = world.scene().find("Cam")->transform().position();
    EXPECT_NEAR(cam.length(), 10, 1e-3) << "the camera circles the pivot";
}

TEST(RotateGameObject, TurnsEveryPhysicsStep) {
    struct Case {
        const char* what;
        const char* fields;
        Vector3 start;       ///< Euler angles, degrees
        Quaternion expected; ///< after one second
    };
    // The first case starts rolled by 90 degrees, so the object's up lies level and a turn about
    // it could not be mistaken for one about the world's y. In the local case the x rate is in
    // radians: 1.5707963 is 90 degrees, and 30 + 90 gives the expected 120. The two rates of 99
    // would spoil the result if they were used.
    const Case cases[] = {
        {"world: about the world's axes, on the world side",
         R"({"rot_speed_x": 0, "rot_speed_y": 45, "rot_speed_z": 0})",
         {0, 0, 90},
         Quaternion::euler(0, 45, 0) * Quaternion::euler(0, 0, 90)},
        {"world: about x",
         R"({"rot_speed_x": 30, "rot_speed_y": 0, "rot_speed_z": 0})",
         {0, 0, 0},
         Quaternion::euler(30, 0, 0)},
        {"local: radians per second about its own up, the other rates unused",
         R"({"local": true, "rot_speed_x": 1.5707963, "rot_speed_y": 99, "rot_speed_z": 99})",
         {0, 30, 0},
         Quaternion::euler(0, 120, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        world.load(std::string(R"({"objects": [{"id": "o", "name": "Turner", "rotation": [)") +
                   std::to_string(c.start.x) + "," + std::to_string(c.start.y) + "," +
                   std::to_string(c.start.z) +
                   R"(], "components": [{"type": "RotateGameObject", "fields": )" + c.fields +
                   "}]}]}");
        runOneSecond(world);
        Quaternion now = world.scene().find("Turner")->transform().rotation();
        // The slowest case turns 30 degrees in 50 steps, 0.6 each, so the tolerance of 0.1 catches
        // a single step missed or run twice.
        EXPECT_LT(angleBetween(now, c.expected), 0.1f); // a step is 0.6 degrees or more
    }
}

} // namespace
} // namespace hh::test
