// The level's driving input: control schemes, on-screen operations, tilt, the steering
// wheel and the keyboard, down to what the truck's controller is given every frame.
#include "driving/InputSystem.hpp"
#include "driving/InputWorld.hpp"
#include "driving/SteeringWheel.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Image.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace hh::test {
namespace {

// A piece of JSON for the fields of the level's input component. Tests that pass no fields get the
// keyboard instead.
constexpr const char* kMobile = R"("controllType": "Mobile")";

/// The reading of a phone rolled `degrees` to the right (about its long axis), leaning back
/// a little towards the player; `g` scales it, as a bump on the road does.
Vector3 rolled(float degrees, float g = 1) {
    const float r = degrees * 3.14159265f / 180;
    // Since 0.6² + 0.8² = 1, the vector has length `g` at any roll. Scaling it changes the
    // strength of the reading but not its angle, which is what the bump case relies on.
    return Vector3{std::sin(r), -0.6f * std::cos(r), -0.8f * std::cos(r)} * g;
}

/// The steering a steady roll gives: nothing within 2 degrees, full lock from `fullLock`.
float steeringFor(float degrees, float fullLock = 25) {
    // The ramp starts at the edge of the dead zone, so steering grows from 0 without a jump. At
    // 13.5 degrees and full lock at 25 it gives 11.5 / 23 = 0.5.
    const float share = std::clamp((std::abs(degrees) - 2) / (fullLock - 2), 0.0f, 1.0f);
    return std::copysign(share, degrees);
}

TEST(InputSystem, TheStoredSchemeChoosesControlsAndSteering) {
    enum class Steering { Wheel, Tilt, Buttons, Keyboard };
    struct Case {
        const char* what;
        std::optional<int> controll;
        const char* fields;
        bool wheelShown, arrowsShown, mobileShown;
        Steering steering;
    };
    // A stored number that names no scheme, such as 7, leaves both the wheel and the arrows as the
    // scene has them and steers by the buttons. `autoSwitch` brings the on-screen controls back
    // even where the fields ask for the keyboard.
    const Case cases[] = {
        {"fresh install: the wheel", {}, kMobile, true, false, true, Steering::Wheel},
        {"wheel", 0, kMobile, true, false, true, Steering::Wheel},
        {"arrow buttons", 1, kMobile, false, true, true, Steering::Buttons},
        {"tilt", 2, kMobile, false, false, true, Steering::Tilt},
        {"unknown: the scene's controls, buttons only", 7, kMobile, true, true, true,
         Steering::Buttons},
        {"keyboard hides the on-screen controls", 0, "", true, false, false, Steering::Keyboard},
        {"autoSwitch goes on-screen", 0, R"("autoSwitch": true)", true, false, true,
         Steering::Wheel},
        {"autoSwitch overrides the keyboard", 1,
         R"("controllType": "Keyboard", "autoSwitch": true)", false, true, true, Steering::Buttons},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputWorld world(c.controll);
        world.start(c.fields);
        EXPECT_EQ(world.object("SteeringWheel").activeSelf(), c.wheelShown);
        EXPECT_EQ(world.object("ArrowKeys").activeSelf(), c.arrowsShown);
        EXPECT_EQ(world.object("MobileControlls").activeSelf(), c.mobileShown);

        // Each source gives its own value; the buttons' one step is kept unless overwritten.
        world.object("SteeringWheel").component<SteeringWheel>()->setAngle(50);
        world.engine().accelerometer().acceleration = rolled(-13.5f);
        world.input().Steer(true);
        // Tilt is smoothed with a half-second time constant. Four seconds are eight of them, which
        // leaves about 0.03 % of the change, well within the margin below.
        world.simulate(4);
        float expected = 0;
        switch (c.steering) {
        case Steering::Wheel:
            expected = 0.25f;
            break;
        case Steering::Tilt:
            expected = -0.5f;
            break;
        case Steering::Buttons:
            expected = 34.0f / 60;
            break;
        case Steering::Keyboard:
            expected = 0;
            break;
        }
        EXPECT_NEAR(world.truck().steering(), expected, 1e-3);
    }
}

TEST(InputSystem, WheelSteeringIsAngleOverMaximum) {
    // 200 degrees is the wheel's full lock. 300 and -1000 go past it and must give exactly 1 and
    // -1.
    const std::pair<float, float> cases[] = {{200, 1}, {-100, -0.5f}, {50, 0.25f},
                                             {0, 0},   {300, 1},      {-1000, -1}};
    InputWorld world(0);
    world.start(kMobile);
    SteeringWheel& wheel = *world.object("SteeringWheel").component<SteeringWheel>();
    for (auto [angle, steering] : cases) {
        wheel.setAngle(angle);
        world.step(1);
        EXPECT_FLOAT_EQ(world.truck().steering(), steering) << "wheel at " << angle;
    }
}

TEST(InputSystem, TiltSteersByTheRollPastADeadZoneUpToTheSavedSensitivity) {
    // The saved angle sets where full lock lies: at 45, a roll of 25 gives (25 - 2) / (45 - 2) =
    // 23/43. A saved 1 counts as 5, so 3.5 gives 1.5 / 3; a saved 500 counts as 90, so 46 gives 44
    // / 88. At 90 degrees the other two parts of the reading are next to zero, and the roll must
    // still come out as full lock.
    struct Case {
        const char* what;
        std::optional<float> saved; // hhTiltFullLock
        float degrees, g, steering;
    } cases[] = {
        {"held level", {}, 0, 1, 0},
        {"within the dead zone", {}, 1.9f, 1, 0},
        {"at its edge", {}, -2, 1, 0},
        {"half way to the default 25 degrees", {}, 13.5f, 1, 0.5f},
        {"and to the left", {}, -13.5f, 1, -0.5f},
        {"a bump does not steer", {}, 13.5f, 1.8f, 0.5f},
        {"full lock at 25 degrees", {}, 25, 1, 1},
        {"and beyond", {}, -60, 1, -1},
        {"on its side", {}, 90, 1, 1},
        {"saved 45: half way", 45, 23.5f, 1, 0.5f},
        {"saved 45: a tilt that locked at 25 no longer does", 45, 25, 1, 23.0f / 43},
        {"saved 1: kept at the most sensitive 5", 1, 3.5f, 1, 0.5f},
        {"saved 500: kept at the least sensitive 90", 500, 46, 1, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputWorld world(2);
        // Saved before the level starts, as the menu would leave it for the next level.
        if (c.saved) {
            EXPECT_TRUE(world.prefs().writeFloat("hhTiltFullLock", *c.saved).ok());
        }
        world.start(kMobile);
        world.engine().accelerometer().acceleration = rolled(c.degrees, c.g);
        // Twelve time constants, because the margin here is ten times tighter than in the scheme
        // test.
        world.simulate(6);
        EXPECT_NEAR(world.truck().steering(), c.steering, 1e-4);
    }
    InputWorld odd(2);
    // 45 lies within the limits, so falling back to 25 can come from the stored type alone.
    EXPECT_TRUE(odd.prefs().writeInt("hhTiltFullLock", 45).ok()) << "not a float";
    odd.start(kMobile);
    EXPECT_EQ(odd.input().tiltFullLock(), 25) << "the default";
}

TEST(InputSystem, TiltIsSmoothedWithAHalfSecondTimeConstant) {
    InputWorld world(2);
    world.start(kMobile);
    // Five seconds flat let the smoothing settle, so that the change below starts from rest.
    world.step(300);
    EXPECT_EQ(world.truck().steering(), 0) << "a phone lying flat steers straight";
    // Rolled 20 degrees with the rest of gravity as it was: after one time constant the
    // smoothed reading has about 63 % of the new sideways part.
    const float side = std::tan(20 * 3.14159265f / 180);
    // With the other two parts left alone, the smoothed reading stays (share * side, 0, -1), and
    // its roll is the arctangent of share * side. That lets the bounds below be worked out from a
    // share alone.
    world.engine().accelerometer().acceleration = {side, 0, -1};
    world.simulate(0.5f);
    const auto steeringAtShare = [&](float share) {
        return steeringFor(std::atan(share * side) * 180 / 3.14159265f);
    };
    // The exact share is 1 - 1/e, about 0.632. The bounds 0.60 and 0.66 come to steering of about
    // 0.45 and 0.50.
    EXPECT_GT(world.truck().steering(), steeringAtShare(0.60f));
    EXPECT_LT(world.truck().steering(), steeringAtShare(0.66f));
}

TEST(InputSystem, TheSensitivitySetInALevelSteersAtOnceAndIsSaved) {
    InputWorld world(2);
    world.start(kMobile);
    world.engine().accelerometer().acceleration = rolled(23.5f);
    world.simulate(6);
    EXPECT_NEAR(world.truck().steering(), steeringFor(23.5f), 1e-4);
    world.input().SetTiltFullLock(45);
    // One frame is enough, because the smoothing is on the reading and not on the steering: the
    // same 23.5 degrees go from 21.5 / 23 to 21.5 / 43 at once.
    world.step(1);
    EXPECT_NEAR(world.truck().steering(), 0.5f, 1e-4);
    EXPECT_EQ(world.prefs().readFloat("hhTiltFullLock"), 45);
    world.input().SetTiltFullLock(-3);
    EXPECT_EQ(world.prefs().readFloat("hhTiltFullLock"), 5) << "kept within the limits";
}

TEST(InputSystem, OnScreenValuesReachTheControllerEveryFrame) {
    InputWorld world(1);
    world.start(kMobile);
    InputSystem& in = world.input();
    in.Throttle();
    in.Brake(true);
    // The buttons were pressed once, before these frames. Their values must hold until they are
    // released.
    world.step(3);
    EXPECT_EQ(world.truck().throttle(), 1);
    EXPECT_TRUE(world.truck().handBrakeOn());
    in.Brake(false);
    in.ThrottleRelease();
    world.step(1);
    EXPECT_EQ(world.truck().throttle(), 0);
    EXPECT_FALSE(world.truck().handBrakeOn());
}

TEST(InputSystem, ReverseFlipsTheThrottleFromTheNextPressOn) {
    InputWorld world(1);
    world.start(kMobile);
    InputSystem& in = world.input();
    Image& button = *world.object("ReverseButton").component<Image>();
    struct Step {
        bool toggle; ///< ToggleReversing, else Throttle
        float motor;
        const char* sprite;
    };
    // Toggling swaps the picture at once but leaves the motor as it was; the next press of the
    // throttle applies the new direction. So the second step still drives at 1 under the reverse
    // picture, and the fourth at -1 under the forward one.
    const Step steps[] = {
        {false, 1, "ui/reverse_off.png"}, {true, 1, "ui/reverse_on.png"},
        {false, -1, "ui/reverse_on.png"}, {true, -1, "ui/reverse_off.png"},
        {false, 1, "ui/reverse_off.png"},
    };
    for (const Step& s : steps) {
        if (s.toggle)
            in.ToggleReversing();
        else
            in.Throttle();
        world.step(1);
        EXPECT_EQ(world.truck().throttle(), s.motor);
        EXPECT_EQ(button.sprite.path, s.sprite);
    }
}

TEST(InputSystem, ReleasesClearOnlyOnScreenInput) {
    struct Case {
        const char* fields;
        float motor, steer; ///< after press and release
    };
    // In keyboard mode the presses still set the values, but the releases leave them. No frame
    // runs before the checks, since a frame would overwrite the values with what the keyboard
    // holds.
    const Case cases[] = {{kMobile, 0, 0}, {R"("controllType": "Keyboard")", 1, 34.0f / 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        InputWorld world(1);
        world.start(c.fields);
        InputSystem& in = world.input();
        in.Throttle();
        in.Steer(true);
        in.ThrottleRelease();
        in.SteerRelease();
        EXPECT_EQ(in.motor(), c.motor);
        EXPECT_FLOAT_EQ(in.steer(), c.steer);
    }
}

TEST(InputSystem, SteerApproachesFullLockGeometrically) {
    InputWorld world(1);
    world.start(kMobile);
    InputSystem& in = world.input();
    const float t = 34.0f / 60; // one step's share of the way at 60 frames a second
    float remaining = 1;
    // Each call covers 34/60 of the way still left, so 26/60 of it remains. After eight calls that
    // is about 0.0012: close to full lock without passing it.
    for (int i = 0; i < 8; ++i) {
        in.Steer(true);
        remaining *= 1 - t;
        EXPECT_NEAR(1 - in.steer(), remaining, 1e-5);
        EXPECT_LE(in.steer(), 1);
    }
    float from = in.steer();
    // The distance is now measured to -1, so it starts near 2. The first call leaves about 0.87 of
    // it, which already takes the steering past 0 to about -0.13.
    float toLeft = from + 1;
    for (int i = 0; i < 8; ++i) {
        in.Steer(false);
        toLeft *= 1 - t;
        EXPECT_NEAR(in.steer() + 1, toLeft, 1e-5);
        EXPECT_GE(in.steer(), -1);
    }
    EXPECT_LT(in.steer(), -0.99f) << "passed 0 on the way to full left lock";
    world.step(1);
    EXPECT_FLOAT_EQ(world.truck().steering(), in.steer());
}

TEST(InputSystem, WithoutATruckNothingIsDrivenButOperationsStillWork) {
    LogCapture log;
    InputWorld world(1);
    // Loaded without running a frame, so that the truck and the switch can be turned off before
    // the input system looks for them.
    world.load(levelUi(kMobile));
    world.object("Truck").setActive(false);
    world.object("Switch").setActive(false);
    world.step(1);
    world.object("Truck").setActive(true); // too late: the truck is looked for once
    InputSystem& in = world.input();
    in.Throttle();
    in.Brake(true);
    in.NextCamera(); // no switch: nothing
    world.step(3);
    EXPECT_EQ(in.motor(), 1);
    EXPECT_TRUE(in.handBrakeOn());
    // The truck is active again, but it was not there in the first frame, so the throttle held by
    // the input system does not reach it.
    EXPECT_EQ(world.truck().throttle(), 0);
    EXPECT_EQ(log.count("InputSystem"), 0) << "the bare truck's own controller may complain";
}

// --- the keyboard ---------------------------------------------------------------------------

TEST(InputSystemKeys, DrivingKeysGiveThrottleSteeringAndHandBrake) {
    struct Case {
        const char* keys;
        float motor, steer;
        bool hand;
    };
    // A script entry gives the frames a key is held, then the key: "2-60:Up 5:R" holds Up from
    // frame 2 to 60 and taps R in frame 5. A second R in frame 9 switches back to forward.
    const Case cases[] = {
        {"2-60:Up", 1, 0, false},         {"2-60:Down", 0, 0, true}, // back is the hand brake
        {"2-60:Space", 0, 0, true},       {"2-60:Right", 0, 1, false},
        {"2-60:Left", 0, -1, false},      {"2-60:Up 5:R", -1, 0, false},
        {"2-60:Up 5:R 9:R", 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        InputWorld world(0, c.keys); // the wheel scheme: the keyboard replaces it
        world.start();
        // 120 degrees would steer 0.6 if the wheel were still read, so the expected values show
        // that it is not.
        world.object("SteeringWheel").component<SteeringWheel>()->setAngle(120);
        // This runs frames 2 to 31, so the held keys are still down at the checks and the steering
        // has had time to reach full lock.
        world.step(30);
        EXPECT_EQ(world.truck().throttle(), c.motor);
        EXPECT_FLOAT_EQ(world.truck().steering(), c.steer);
        EXPECT_EQ(world.truck().handBrakeOn(), c.hand);
    }
}

TEST(InputSystemKeys, RTakesEffectFromTheNextFrameAndSwapsThePicture) {
    InputWorld world(0, "2-60:Up 4:R");
    world.start();
    world.step(3); // frames 2 to 4: the throttle is read before R in the same frame
    EXPECT_EQ(world.truck().throttle(), 1);
    // The picture has changed within frame 4 although the truck still drives forward; the throttle
    // follows in frame 5.
    EXPECT_EQ(world.object("ReverseButton").component<Image>()->sprite.path, "ui/reverse_on.png");
    world.step(1);
    EXPECT_EQ(world.truck().throttle(), -1);
}

TEST(InputSystemKeys, TheHornFollowsHAndTheSpaceBar) {
    InputWorld world(0, "2-5:Space 3-10:H");
    world.start();
    AudioSource& source = *world.object("LevelUI").component<AudioSource>();
    world.step(4); // frames 2 to 5: H went down in frame 3
    EXPECT_EQ(source.clip.path, "sounds/horn.ogg");
    // H has been down for three frames and the space bar for four, yet there was one play: a horn
    // that is sounding is not started again, and pressing the space bar makes no sound.
    EXPECT_EQ(source.playCount(), 1);
    world.step(1); // frame 6: the space bar comes up while H is held
    // Letting go of the space bar plays the hiss on the same source, replacing the horn.
    EXPECT_EQ(source.clip.path, "sounds/air_brake.ogg");
    EXPECT_EQ(source.playCount(), 2);
    source.stop(); // the hiss is over; H still held sounds the horn again
    world.step(1);
    EXPECT_EQ(source.clip.path, "sounds/horn.ogg");
    EXPECT_EQ(source.playCount(), 3);
    // Frames 8 to 11. The horn is not started again while H stays down, so the one new play is the
    // hiss at its release.
    world.step(4); // frame 11: H comes up
    EXPECT_EQ(source.clip.path, "sounds/air_brake.ogg");
    EXPECT_EQ(source.playCount(), 4);
}

TEST(InputSystemKeys, EscapePausesAndCSwitchesTheCameraOnlyInKeyboardMode) {
    struct Case {
        const char* fields;
        bool reads;
    };
    const Case cases[] = {{"", true}, {kMobile, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reads ? "keyboard" : "on-screen");
        InputWorld world(0, "3:C 6-8:Escape");
        world.start(c.fields);
        // Frames 2 and 3, so C has just been pressed. On the keyboard it moves the view from the
        // main camera to the hood; on-screen mode must leave both as they were.
        world.step(2);
        EXPECT_EQ(world.object("Hood").activeSelf(), c.reads);
        EXPECT_EQ(world.object("Main Camera").activeSelf(), !c.reads);
        // Frames 4 to 6 end on the first frame Escape is down. A pause opens the menu and sets the
        // time scale to 0; in on-screen mode time keeps running at 1.
        world.step(3);
        EXPECT_EQ(world.object("PauseMenu").activeSelf(), c.reads);
        EXPECT_EQ(world.engine().time().timeScale, c.reads ? 0 : 1);
    }
}

} // namespace
} // namespace hh::test
