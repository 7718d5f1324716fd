// The on-screen wheel: turned by dragging around its centre, limited either way, springing
// back once let go.
#include "driving/SteeringWheel.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiScreen.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace hh::test {
namespace {

// A 200-pixel wheel graphic in the middle of the 1280 x 720 screen, centre (640, 360), and
// the control beside it.
std::string wheelScene(const std::string& fields = "") {
    // `fields` is pasted straight after the UI_Element entry, so any text passed in has to begin
    // with a comma; left empty, the wheel keeps its default limit, return speed and dead zone.
    return R"({"objects": [
      {"id": "wheel", "name": "WheelGraphic", "components": [{"type": "Image"}, {"type": "UiRect",
        "fields": {"offsetMin": [-100, -100], "offsetMax": [100, 100]}}]},
      {"id": "ctl", "name": "Controls", "components": [{"type": "SteeringWheel", "fields": {
        "UI_Element": {"object": "wheel"})" +
           fields + "}}]}]}";
}

// Loads the scene and runs one frame, so the wheel has started and measured its centre before a
// test body begins. Pointer calls made by the tests show in the wheel's angle after the next
// world.step().
struct SteeringWheelDrive : ::testing::Test {
    explicit SteeringWheelDrive(const std::string& fields = "") {
        world.load(wheelScene(fields));
        world.step();
        wheel = world.scene().find("Controls")->component<SteeringWheel>();
    }
    /// A point `r` pixels from the centre, `degrees` clockwise from straight up.
    static Vector2 at(float degrees, float r = 80) {
        // Angles run clockwise from straight up and screen y grows upwards, hence sine for x and
        // cosine for y: at(0) is (640, 440), straight above the centre, and at(90) is (720, 360),
        // to its right.
        const float rad = degrees * std::numbers::pi_v<float> / 180;
        return {640 + r * std::sin(rad), 360 + r * std::cos(rad)};
    }
    PointerInput& pointer() { return world.engine().pointers(); }
    // Sends all the moves before a single frame, so the wheel has to work through every sample of
    // that frame rather than just the last one.
    void dragThrough(std::initializer_list<float> degrees) {
        for (float d : degrees)
            pointer().move(0, at(d));
        world.step();
    }
    // Rotation about z counts counter-clockwise as positive, so a wheel turned clockwise by 90
    // reads -90 here.
    float graphicTurn() {
        return world.scene().find("WheelGraphic")->component<UiRect>()->localEulerAngles.z;
    }
    TestWorld world;
    Ref<SteeringWheel> wheel;
};

TEST_F(SteeringWheelDrive, AQuarterTurnFromTheTopSteersRightAndTheLimitHoldsWithoutWindUp) {
    EXPECT_EQ(wheel->centre(), (Vector2{640, 360}));
    pointer().press(0, at(0));
    pointer().release(0, at(0));
    world.step();
    EXPECT_EQ(wheel->GetAngle(), 0) << "press and release without moving";

    pointer().press(0, at(0));
    world.step();
    EXPECT_EQ(wheel->GetAngle(), 0) << "the wheel does not jump to where it is grabbed";
    // The angle adds up from the grab point: three moves of 30 make 90, and with the default limit
    // of 200 the steering value is 90 / 200 = 0.45.
    dragThrough({30, 60, 90});
    EXPECT_NEAR(wheel->GetAngle(), 90, 1e-3);
    EXPECT_NEAR(wheel->GetClampedValue(), 0.45f, 1e-5);
    EXPECT_NEAR(graphicTurn(), -90, 1e-3) << "the graphic turns clockwise with it";

    // Two seconds at 1/60 s a frame. Released, the wheel would lose 90 degrees in 27 frames, so an
    // angle that still stands shows that holding suspends the return.
    world.step(120);
    EXPECT_NEAR(wheel->GetAngle(), 90, 1e-3) << "held still, it does not spring back";

    // On round the bottom and up the left: the side of the new point decides the sign.
    dragThrough({120, 150, 170, 190, 220, 250, 280});
    EXPECT_EQ(wheel->GetAngle(), 200);
    EXPECT_EQ(wheel->GetClampedValue(), 1.0f);
    // From 280 back to 250 is -30, taken from the limit: 200 - 30 = 170. Had the 80 degrees
    // dragged past the limit been stored, the wheel would still stand at 200.
    dragThrough({250});
    EXPECT_NEAR(wheel->GetAngle(), 170, 1e-3) << "turning back counts at once";
}

// Every path stays under half a turn, so the shorter way round is the one meant even when a single
// move jumps across the top or bottom. The ten-step run of the same path must add up to the same
// turn.
TEST_F(SteeringWheelDrive, CrossingTheTopOrTheBottomTurnsAsMuchInOneMoveAsInSmallSteps) {
    struct Case {
        const char* what;
        float from, to;
        float turn; // degrees, clockwise
    } cases[] = {
        {"over the top, leftwards", 15, -15, -30},
        {"over the top, rightwards", -40, 40, 80},
        {"under the bottom, rightwards to leftwards", 165, 195, 30},
        {"under the bottom, back", 200, 150, -50},
    };
    for (const Case& c : cases) {
        for (const int steps : {1, 10}) {
            SCOPED_TRACE(std::string(c.what) + ", in " + std::to_string(steps) + " moves");
            // The previous run leaves the wheel turned and already springing back, so each run
            // starts again from straight ahead.
            wheel->setAngle(0);
            // The press gets a frame of its own and fixes the reference direction at `from`; the
            // moves after it are measured from there.
            pointer().press(0, at(c.from));
            world.step();
            for (int k = 1; k <= steps; ++k)
                pointer().move(0, at(c.from + (c.to - c.from) * static_cast<float>(k) / steps));
            world.step();
            EXPECT_NEAR(wheel->GetAngle(), c.turn, 1e-3);
            pointer().release(0, at(c.to));
            world.step();
        }
    }
}

TEST_F(SteeringWheelDrive, SwingsAcrossTheTopComeBackStraightWithTheThumbBackAtTheTop) {
    pointer().press(0, at(0));
    world.step();
    // The turns are 25, -50, 50, -50, 50 and -25, which sum to 0. A crossing counted with the
    // wrong sign or the long way round would leave a remainder.
    for (float d : {25.0f, -25.0f, 25.0f, -25.0f, 25.0f, 0.0f}) {
        pointer().move(0, at(d)); // each swing one sample
        world.step();
    }
    EXPECT_NEAR(wheel->GetAngle(), 0, 1e-3) << "no turn is lost or gained on the way";
    // The centre gives no angle, so the reference stays at the top and the move to 30 counts as 30
    // degrees.
    pointer().move(0, {640, 360}); // exactly on the centre: no direction to turn by
    pointer().move(0, at(30));
    world.step();
    EXPECT_NEAR(wheel->GetAngle(), 30, 1e-3) << "from the top, where it last had one";
}

TEST_F(SteeringWheelDrive, NearTheCentreTheAngleHoldsAndTheReferenceKeepsFollowing) {
    pointer().press(0, at(0));
    // Both moves lie within the 20-pixel dead zone, its edge included. They turn nothing, yet
    // shift the reference from 0 to 90, so the later drag to 120 adds 30 and not 120.
    pointer().move(0, {650, 360}); // 10 pixels right of the centre: 90 degrees from the top
    pointer().move(0, {660, 360}); // exactly 20: still inside
    world.step();
    EXPECT_EQ(wheel->GetAngle(), 0);
    dragThrough({120});
    EXPECT_NEAR(wheel->GetAngle(), 30, 1e-3) << "from 90, where the pointer last was";
    // The release position counts as a last move, 120 to 150, bringing the angle to 60. The return
    // begins in the same frame and takes off 200 / 60, about 3.33, leaving about 56.67.
    pointer().release(0, at(150)); // the release still turns it
    world.step();
    EXPECT_FALSE(wheel->held());
    EXPECT_NEAR(wheel->GetAngle(), 60 - 200.0f / 60, 1e-3) << "and it springs back at once";
}

TEST_F(SteeringWheelDrive, LetGoItReturnsToStraightAheadWithoutOvershoot) {
    struct Case {
        float from;
        // The angle divided by 200 / 60 degrees a frame: 200 takes 60 frames and 50 takes 15. One
        // degree is less than a step, so it is gone in the first frame.
        int framesToZero; // frames of 1/60 s at 200 degrees per second
    } cases[] = {{200, 60}, {-50, 15}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        wheel->setAngle(c.from);
        world.step();
        const float step = 200.0f / 60;
        // copysign gives the step the sign of the angle, so the same formula serves both sides:
        // 200 becomes about 196.67 and -50 about -46.67.
        const float first = std::abs(c.from) > step ? c.from - std::copysign(step, c.from) : 0;
        EXPECT_NEAR(wheel->GetAngle(), first, 1e-3f) << "one frame's step, or all the way";
        // With the frame already run, this makes framesToZero + 1 in all. The spare frame takes up
        // any rounding remainder, and the angle must stay at 0 through it.
        for (int f = 1; f < c.framesToZero + 1; ++f) {
            // A product below zero would mean that the angle had changed sign, in other words
            // overshot.
            EXPECT_GE(wheel->GetAngle() * c.from, 0) << "never past 0, frame " << f;
            world.step();
        }
        EXPECT_EQ(wheel->GetAngle(), 0.0f) << "the last step lands on 0 exactly";
        EXPECT_EQ(graphicTurn(), 0.0f);
    }
}

TEST_F(SteeringWheelDrive, ASecondFingerOnAHeldWheelIsIgnored) {
    pointer().press(0, at(0));
    world.step();
    // Finger 0 already holds the wheel, so the press, move and release of finger 1 must neither
    // move the reference nor end the hold.
    pointer().press(1, at(200)); // lower left
    pointer().move(1, at(250));
    pointer().move(0, at(45));
    pointer().release(1, at(270));
    world.step();
    EXPECT_NEAR(wheel->GetAngle(), 45, 1e-3) << "only the first finger turns it";
    EXPECT_TRUE(wheel->held()) << "the other finger's release does not let it go";
    pointer().release(0, at(90));
    world.step();
    EXPECT_FALSE(wheel->held());
    EXPECT_NEAR(wheel->GetAngle(), 90 - 200.0f / 60, 1e-3);
}

// A limit of 0 makes the steering value's division 0 / 0, so the wheel needs an answer of its own
// for it.
struct StiffWheel : SteeringWheelDrive {
    StiffWheel() : SteeringWheelDrive(R"(, "maximumSteeringAngle": 0)") {}
};

TEST_F(StiffWheel, AWheelWithNoRangeStaysStraightAndSteersZeroNotNaN) {
    pointer().press(0, at(0));
    world.step();
    dragThrough({45, 90});
    EXPECT_EQ(wheel->GetAngle(), 0);
    EXPECT_EQ(wheel->GetClampedValue(), 0.0f);
}

TEST(SteeringWheelSetup, AWheelDrawnAtHalfSizeHasHalfTheDeadZone) {
    TestWorld world;
    world.scene().context().services().find<UiScreen>()->setReferenceSize({1280, 720});
    // At 640 x 360 against a reference of 1280 x 720 the interface is drawn at scale 0.5. The
    // change comes before the scene is loaded because the wheel measures its centre when it
    // starts.
    world.engine().screen().requestResolution(640, 360, false);
    world.step();
    world.load(wheelScene());
    world.step();
    Ref<SteeringWheel> wheel = world.scene().find("Controls")->component<SteeringWheel>();
    EXPECT_EQ(wheel->centre(), (Vector2{320, 180}));
    // From the top to a quarter turn right: 9 pixels from the centre is inside the 10 that
    // are left of the 20, 12 is outside them.
    for (const auto& [x, angle] : {std::pair{329.0f, 0.0f}, {332.0f, 90.0f}}) {
        // 40 pixels above the centre: still on the graphic, which reaches 50 pixels at half size,
        // and well outside the dead zone.
        world.engine().pointers().press(0, {320, 220});
        world.engine().pointers().move(0, {x, 180});
        world.step();
        EXPECT_NEAR(wheel->GetAngle(), angle, 1e-3) << x;
        world.engine().pointers().release(0, {x, 180});
        wheel->setAngle(0);
        world.step();
    }
}

TEST(SteeringWheelSetup, TheCentreIsMeasuredAtStartAndAgainByAGrabAfterTheScreenChanged) {
    TestWorld world;
    world.load(wheelScene());
    world.step();
    Ref<SteeringWheel> wheel = world.scene().find("Controls")->component<SteeringWheel>();
    world.engine().screen().requestResolution(800, 600, false);
    world.step();
    EXPECT_EQ(wheel->centre(), (Vector2{640, 360})) << "later layout changes are not followed";
    // ... until a finger grabs the wheel on the changed screen: it turns about where it is.
    world.engine().pointers().press(0, {400, 380});
    world.step();
    EXPECT_EQ(wheel->centre(), (Vector2{400, 300}));
    // 80 pixels right of the new centre (400, 300), after a grab 80 pixels above it. Measured
    // about the old centre (640, 360), the same drag would not be a quarter turn.
    world.engine().pointers().move(0, {480, 300});
    world.step();
    EXPECT_NEAR(wheel->GetAngle(), 90, 1e-3) << "a quarter turn about the new centre";
    world.engine().pointers().release(0, {480, 300});
    world.step();

    // Both fields are checked while the scene loads, so a negative value fails the load.
    for (const char* bad : {R"(, "wheelReleasedSpeed": -200)", R"(, "maximumSteeringAngle": -1)"})
        EXPECT_FALSE(world.engine().loadSceneTextNow(wheelScene(bad), "Bad").ok())
            << bad << ": a wheel that runs away from straight ahead, or turns inside out";

    LogCapture log;
    world.load(R"({"objects": [{"id": "c", "name": "Controls", "components": [
      {"type": "SteeringWheel"}]}]})");
    // Two frames, so that a complaint repeated every frame would be counted twice.
    world.step(2);
    EXPECT_EQ(log.count("SteeringWheel on 'Controls': no UI_Element, the wheel cannot be held"), 1);
    wheel = world.scene().find("Controls")->component<SteeringWheel>();
    wheel->setAngle(100);
    world.step();
    EXPECT_NEAR(wheel->GetAngle(), 100 - 200.0f / 60, 1e-3) << "it still springs back";
}

} // namespace
} // namespace hh::test
