// The chase camera: where it sits and turns each frame, the resolution it asks for, and the
// one-time reload of a level.
#include "camera/SmoothFollow.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/Camera.hpp"
#include "support/Linked.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace hh::test {
namespace {

// Runs the chase camera in small scenes written as JSON text, and in level files from this folder
// for the reload test. ChaseWorld stores the preferences first, because the camera acts on them
// once the scene runs; then a test loads its scene, steps one or more frames and reads the
// camera's transform, the requested screen size or the journal. The first frame serves to find the
// truck, so following shows from the second frame on. The stored "Loaded" value decides whether
// entering a level builds it once or twice.
const std::filesystem::path kData = std::filesystem::path(HILLHAUL_TEST_DATA_DIR) / "drivecam";

// Gives fixed notation with six decimals and no exponent, so a finite value can be pasted into the
// scene JSON as a number.
std::string num(float v) {
    return std::to_string(v);
}

/// A truck at the origin heading `truckYaw` and a chase camera at `camPos` heading `camYaw`.
std::string chaseScene(float truckYaw, Vector3 camPos, float camYaw, float heightDamping) {
    // The truck has no gravity because the scene has no ground: it stays at height 0 and moves
    // only by the velocity a test gives it.
    return R"({"objects": [
        {"id": "truck", "name": "Truck", "tag": "Player", "rotation": [0, )" +
           num(truckYaw) + R"(, 0], "components": [
            {"type": "RigidBody", "fields": {"useGravity": false}}, {"type": "SphereCollider"}]},
        {"id": "cam", "name": "Main Camera", "position": [)" +
           num(camPos.x) + ", " + num(camPos.y) + ", " + num(camPos.z) + R"(], "rotation": [0, )" +
           num(camYaw) + R"(, 0], "components": [
            {"type": "Camera", "fields": {"isMain": true}},
            {"type": "SmoothFollow", "fields": {"heightDamping": )" +
           num(heightDamping) + "}}]}]}";
}

// "Loaded" defaults to 3, the value with which a level is built only once (see
// ALevelReloadsOnceOnEntry), so the scene a test loads is not replaced while it is being measured.
// An empty `resolution` leaves that key missing, which is a case of its own.
struct ChaseWorld : TestWorld {
    explicit ChaseWorld(std::optional<int> loaded = 3, std::optional<int> resolution = {}) {
        if (loaded) {
            EXPECT_TRUE(prefs().writeInt("Loaded", *loaded).ok());
        }
        if (resolution) {
            EXPECT_TRUE(prefs().writeInt("Resolution", *resolution).ok());
        }
    }
    // Both helpers look the object up on each call and dereference it unchecked, so the scene must
    // hold it. A test without a truck may use camera() but not truck().
    Transform& camera() { return scene().find("Main Camera")->transform(); }
    RigidBody& truck() { return *scene().findWithTag("Player")->component<RigidBody>(); }
};

float horizontalDistance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

/// The difference of two headings, -180..180.
float headingGap(float a, float b) {
    // Adding 540 keeps the dividend positive for headings in 0..360, since fmod keeps the sign of
    // its first argument. For 350 and 10: 340 + 540 = 880, which leaves 160, and less 180 gives
    // -20. A gap of exactly 180 comes out as -180.
    float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
    return d;
}

TEST(SmoothFollow, OneFrameOfFollowing) {
    struct Case {
        const char* what;
        float truckYaw, camYaw, speed;
        Vector3 camPos;
        float heightDamping, frameTime;
        float yaw, height; ///< expected after the frame
    };
    const float dt = 1.0f / 60;
    // The headings follow from gap x rate x frame time. From 0 to 90 at full rate that is 90 x 3 /
    // 60 = 4.5, and at half the speed 2.25. From 10 to 350 the short way is -20, so one frame
    // turns by -1, to 9. The height closes its gap the same way with the damping as rate: 2 + 3 x
    // 2 x 0.1 = 2.6.
    const Case cases[] = {
        {"at rest the heading stays", 90, 0, 0, {0, 5, -10}, 2, dt, 0, 5},
        {"from 40/3 m/s the gap closes by 3 x frame time", 90, 0, 20, {0, 5, -10}, 2, dt, 4.5f, 5},
        {"at half that speed by half as much", 90, 0, 20.0f / 3, {0, 5, -10}, 2, dt, 2.25f, 5},
        {"350 from 10 turns back through 0", 350, 10, 20, {0, 5, -10}, 2, dt, 9, 5},
        {"10 from 350 turns on through 0", 10, 350, 20, {0, 5, -10}, 2, dt, 351, 5},
        {"3 too low rises by 0.6 in 0.1 s", 0, 0, 0, {0, 2, -10}, 2, 0.1f, 0, 2.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChaseWorld world;
        world.load(chaseScene(c.truckYaw, c.camPos, c.camYaw, c.heightDamping));
        world.step(1); // the camera takes the truck at the end of its first frame
        float yawRad = c.truckYaw * 3.14159265f / 180;
        // Heading 0 points along +z and 90 along +x, hence sine for x and cosine for z: the truck
        // drives straight ahead, whatever its heading.
        world.truck().setVelocity(Vector3{std::sin(yawRad), 0, std::cos(yawRad)} * c.speed);
        world.engine().runFrame(c.frameTime);

        Transform& cam = world.camera();
        // Read after the frame, as the truck may have moved during it; the distance and the view
        // direction must fit where it is now.
        Vector3 look = world.truck().object().transform().position();
        // Compared as a gap, so a heading just under 360 counts as close to 0.
        EXPECT_NEAR(headingGap(cam.eulerAngles().y, c.yaw), 0, 1e-3);
        EXPECT_NEAR(cam.position().y, c.height, 1e-4);
        EXPECT_NEAR(horizontalDistance(cam.position(), look), 10, 1e-4);
        Vector3 toLook = (look - cam.position()).normalized();
        EXPECT_NEAR(dot(cam.forward(), toLook), 1, 1e-5) << "looks at the truck";
    }
}

// The camera starts off to the side at (3, 5, -4). Its place comes from the heading and the
// distance, not from where it was, so with heading 0 it must land exactly 10 behind, at x 0.
TEST(SmoothFollow, SitsBehindAndAboveATruckAtRest) {
    ChaseWorld world;
    world.load(chaseScene(0, {3, 5, -4}, 0, 2));
    world.step(3);
    Transform& cam = world.camera();
    EXPECT_NEAR(cam.position().x, 0, 1e-4);
    EXPECT_NEAR(cam.position().y, 5, 1e-4);
    EXPECT_NEAR(cam.position().z, -10, 1e-4);
    Vector3 toTruck = Vector3{0, -5, 10}.normalized();
    EXPECT_NEAR(dot(cam.forward(), toTruck), 1, 1e-5);
}

TEST(SmoothFollow, TheOffsetTurnsWithTheTrucksHeading) {
    ChaseWorld world;
    world.load(chaseScene(90, {-10, 5, 0}, 90, 2));
    world.scene().findComponent<SmoothFollow>()->offset = {0, 1, 2};
    world.step(3);
    // Heading 90: the offset's forward 2 points along +x; the camera looks at (2, 1, 0).
    Transform& cam = world.camera();
    EXPECT_NEAR(cam.position().x, 2 - 10, 1e-3);
    EXPECT_NEAR(cam.position().z, 0, 1e-3);
    // The direction is taken from the camera's actual position, so this holds without fixing the
    // camera's height.
    Vector3 toLook = (Vector3{2, 1, 0} - cam.position()).normalized();
    EXPECT_NEAR(dot(cam.forward(), toLook), 1, 1e-5);
}

TEST(SmoothFollow, WithoutATruckItStaysStill) {
    LogCapture log;
    ChaseWorld world;
    world.load(R"({"objects": [{"id": "cam", "name": "Main Camera", "position": [1, 2, 3],
        "components": [{"type": "Camera", "fields": {"isMain": true}}, {"type": "SmoothFollow"}]}]})");
    world.step(5);
    EXPECT_EQ(world.camera().position(), (Vector3{1, 2, 3}));
    // Five frames without a truck give one line, not one per frame.
    EXPECT_EQ(log.count("Error in SmoothFollow"), 1);
}

TEST(SmoothFollow, StoredResolutionIsRequestedFullScreen) {
    struct Case {
        std::optional<int> stored;
        int width, height; ///< 0: no request
    };
    // A missing value and 0 both fall back to 1280 x 720, while 1000, which matches no known
    // height, makes no request and leaves the requested size at 0 x 0.
    const Case cases[] = {{{}, 1280, 720}, {0, 1280, 720},     {720, 1280, 720},
                          {506, 900, 506}, {1080, 1920, 1080}, {1000, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
        LogCapture log;
        ChaseWorld world(3, c.stored);
        world.load(chaseScene(0, {0, 5, -10}, 0, 2));
        world.step(2);
        const Screen& screen = world.engine().screen();
        EXPECT_EQ(log.count("screen: resolution"), c.width ? 1 : 0);
        EXPECT_EQ(screen.requested.width, c.width);
        EXPECT_EQ(screen.requested.height, c.height);
        if (c.width) {
            EXPECT_TRUE(screen.requested.fullScreen);
        }
        // 900 x 506 is about 1.7787, not 1.7778, so this also shows that the aspect is not worked
        // out from the requested size.
        EXPECT_FLOAT_EQ(Camera::main(world.scene())->aspect, 1.777778f) << "16:9 in every case";
    }
}

TEST(SmoothFollow, ALevelReloadsOnceOnEntry) {
    struct Case {
        const char* file;
        std::optional<int> loaded; ///< before entering
        int builds;                ///< times the level scene is built
    };
    const Case cases[] = {
        {"ChaseLevel.json", 7, 2},      {"ChaseLevel.json", {}, 2},
        {"ChaseLevel.json", 3, 1}, // the game ended between the two loads last time
        {"TwoChaseCameras.json", 7, 2}, {"TwoChaseCameras.json", {}, 2},
        {"TwoChaseCameras.json", 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " Loaded " +
                     (c.loaded ? std::to_string(*c.loaded) : "missing"));
        // The journal is static and outlives each world; uncleared, the second case would count
        // the first one's builds as well.
        Recorder::journal.clear();
        TestWorld world(testRegistry());
        if (c.loaded) {
            ASSERT_TRUE(world.prefs().writeInt("Loaded", *c.loaded).ok());
        }
        ASSERT_TRUE(world.engine().loadSceneFileNow(kData / c.file).ok());
        // Enough frames for the second build to happen, and for a wrong third one to show up.
        world.step(20);
        EXPECT_EQ(std::count(Recorder::journal.begin(), Recorder::journal.end(), "level:create"),
                  c.builds);
        // Ends at 7 in every case, the value that makes the next entry build the level twice
        // again. With two chase cameras in the level, they must not set off a reload each.
        EXPECT_EQ(world.prefs().readInt("Loaded"), 7);
        EXPECT_TRUE(world.scene().find("Level")) << "the level is still there";
    }
}

} // namespace
} // namespace hh::test
