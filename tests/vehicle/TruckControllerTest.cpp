// The one-axle truck's controller: inputs, drive, keyboard brake, steering that narrows with
// speed, the gearbox gated by the front wheel, effects, headlight, and losing control.
#include "vehicle/TruckController.hpp"

#include "platform/input/KeyScript.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"
#include "support/readFile.hpp"
#include "vehicle/TruckAudio.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hh::test {
namespace {

// Builds the one-axle truck from a JSON fixture, imposes a speed, inputs or altered fields, steps
// the world and reads the outcome from the wheels, body, lights and sound sources. Rig holds the
// setup, and its helpers place the truck parked, airborne or sliding, so that most tests need no
// real driving; two tests do drive from rest. The first step runs the start code: fields it reads
// must be set before that step, and a velocity is given after it. Two tests bypass Rig, one for a
// bare controller and one for empty wheel slots.
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// Taken from the controller, so a speed set here in mph and CurrentSpeed read back use the same
// factor. Divide by it to get metres per second for the body.
constexpr float kMph = TruckController::kMphPerMetrePerSecond;

std::unique_ptr<InputBackend> keys(std::string_view script) {
    return std::make_unique<KeyScript>(KeyScript::parse(script).value());
}

/// The fixture truck in a world of its own. It is built (creation calls) but not started,
/// so a test can place it before the first frame.
struct Rig {
    TestWorld world;
    Ref<TruckController> truck;
    Ref<RigidBody> body;
    Ref<TruckAudio> audio;

    explicit Rig(std::unique_ptr<InputBackend> input = nullptr, std::string sceneName = "Level1")
        : world(registerAllComponents(), HILLHAUL_ASSETS_DIR, std::move(input)) {
        world.load(
            readFile(std::filesystem::path(HILLHAUL_TEST_DATA_DIR) / "truckctl" / "truck.json"),
            std::move(sceneName));
        truck = world.scene().findComponent<TruckController>();
        body = truck->object().component<RigidBody>();
        audio = truck->object().component<TruckAudio>();
    }

    // Wheels 0 and 1 steer, 2 and 3 are driven and braked. The slot must be filled, since the
    // reference is dereferenced unchecked.
    Wheel& wheel(int i) { return *truck->Wheel_Colliders[i]; }

    /// A flat floor at height 0, under the wheels.
    void floor() {
        SceneObject& o = world.scene().createObject("Floor");
        o.setActive(false);
        // The box is 2 m thick, so its centre at -1 puts the top face at height 0.
        o.transform().setPosition({0, -1, 0});
        o.addComponent<BoxCollider>().size = {2000, 2, 2000};
        o.setActive(true);
    }
    /// Tyres without grip: the truck slides on its wheels at the speed it is given.
    void frictionless() {
        // Searches the truck's children and not just the four Wheel_Colliders slots, because a
        // wheel that kept its grip would slow the slide.
        for (Ref<Wheel> w : truck->object().componentsInChildren<Wheel>())
            w->forwardFriction.stiffness = w->sidewaysFriction.stiffness = 0;
    }
    /// Floats where it is, off the ground.
    void airborne() { body->useGravity = false; }
    /// Held in place on the floor: exactly at rest, front wheel on the ground.
    void parked() {
        floor();
        body->isKinematic = true;
    }
    /// Sliding forward on the floor at this speed.
    void sliding(float mph) {
        floor();
        frictionless();
        // Lets the start code run first, so the velocity is given to a truck that is already set
        // up.
        world.step(1);
        body->setVelocity({0, 0, mph / kMph});
    }
    // The gear source does not exist until TruckAudio has started, so before the first step the
    // count is 0.
    int clicks() { return audio->gearSource ? audio->gearSource->playCount() : 0; }
};

TEST(TruckController, StartDarkensTheBackLightsAndSetsTheBodyUp) {
    Rig rig;
    // A value other than 0 beforehand, so that the 0 read below must come from the start.
    rig.truck->backLightMaterial->setFloat("_Intensity", 5);
    rig.world.step(1);
    for (Ref<Light>& light : rig.truck->backLights)
        EXPECT_EQ(light->intensity, 0);
    EXPECT_EQ(rig.truck->backLightMaterial->getFloat("_Intensity"), 0);
    EXPECT_EQ(rig.body->centerOfMass, (Vector3{0, -0.3f, 0.1f}));
    EXPECT_FALSE(rig.body->interpolate) << "interpolation is left as the scene set it";
}

TEST(TruckController, AnUnconfiguredTruckLogsItsEmptyWheelSlots) {
    LogCapture log;
    TestWorld world;
    world.load(R"({"objects": [{"id": "t", "components": [
        {"type": "RigidBody"}, {"type": "TruckController"}]}]})");
    Ref<TruckController> truck = world.scene().findComponent<TruckController>();
    // The scene sets no fields, so the four slots are there by default but hold empty references.
    EXPECT_EQ(truck->Wheel_Colliders.size(), 4);
    EXPECT_EQ(truck->Wheel_Transforms.size(), 4);
    world.step(3);
    EXPECT_EQ(
        log.count("Error in TruckController on 't' (start): The reference to a Wheel is empty"), 1);
    // Three frames run, yet the repeated physics error is logged once. The failing start does not
    // remove the component either, as the last check shows.
    EXPECT_EQ(log.count("Error in TruckController on 't' (physics step)"), 1) << "collapsed";
    EXPECT_TRUE(truck->alive());
}

TEST(TruckController, MoveTakesInputsInControlAndKeepsTheThrottleAtTopSpeed) {
    // The throttle is refused from exactly 140 mph: at 139.9 the new -0.4 is taken, at 140 the
    // earlier 0.3 stays, while steering and brake still pass through. Inputs that are not finite
    // become 0. With control lost, the steering keeps its earlier 0.7.
    struct Case {
        bool canControl;
        float speed; ///< mph
        float steer, throttle, brake;
        float wantSteer, wantThrottle, wantBrake;
    } cases[] = {
        {true, 0, 0.5f, 1, 250, 0.5f, 1, 250},      {true, 139.9f, -1, -0.4f, 0, -1, -0.4f, 0},
        {true, 140, -0.2f, 0, 10, -0.2f, 0.3f, 10}, // the throttle is kept, also a 0
        {true, 200, 1, -1, 0, 1, 0.3f, 0},          {true, 0, nan, inf, nan, 0, 0, 0},
        {false, 0, 1, 1, 0, 0.7f, 0, 400}, // control lost: no throttle, full brake
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.canControl << " at " << c.speed << " mph");
        // A bare controller with no world or wheels is enough, because Move() only stores its
        // inputs; CurrentSpeed is therefore set by hand.
        TruckController truck;
        truck.canControl = true;
        // Stores a recognisable value in each input first, so that a kept value (0.7 or 0.3) can
        // be told from a new one or a 0.
        truck.Move(0.7f, 0.3f, 99);
        truck.canControl = c.canControl;
        truck.CurrentSpeed = c.speed;
        truck.Move(c.steer, c.throttle, c.brake);
        EXPECT_EQ(truck.steering(), c.wantSteer);
        EXPECT_EQ(truck.throttle(), c.wantThrottle);
        EXPECT_EQ(truck.brake(), c.wantBrake);
    }
}

TEST(TruckController, AtRestTheThrottleDrivesWithoutGearRatioAndTheGearDropsToFirst) {
    Rig rig;
    rig.parked();
    // Starts high, so that the fall to gear 0 is visible.
    rig.truck->currentGear = 5;
    rig.truck->Move(0, 1, 0);
    rig.world.step(3);
    EXPECT_TRUE(rig.truck->Reversng) << "standing still counts as not moving forwards";
    EXPECT_TRUE(rig.truck->isGrounded);
    // Full motor power times a throttle of 1. When moving forwards the same throttle is also
    // multiplied by gearRatio of the current gear.
    EXPECT_EQ(rig.wheel(2).motorTorque, 1000);
    EXPECT_EQ(rig.wheel(3).motorTorque, 1000);
    EXPECT_EQ(rig.wheel(0).motorTorque, 0);
    EXPECT_EQ(rig.wheel(2).brakeTorque, 0);
    EXPECT_EQ(rig.truck->currentGear, 0);
    EXPECT_EQ(rig.clicks(), 0) << "dropping to first when reversing is not a shift";
}

TEST(TruckController, TheSpaceKeyCutsTheMotorAndBrakesTheDrivenWheels) {
    // Braking needs the Space key: the third row passes 400 to Move() without it and the motor
    // still pulls. With Space held, the amount is whatever was stored last, 250 from Move() or 400
    // once InputKeyboard() has run.
    struct Case {
        const char* script;
        bool keyboard; ///< InputKeyboard after Move, as the driving input does
        float brake;   ///< passed to Move
        float wantMotor, wantBrake;
    } cases[] = {
        {"1-999:Space", false, 250, 0, 250},
        {"1-999:Space", true, 250, 0, 400}, // the keyboard brakes with brakePower
        {"", false, 400, 1000, 0},          // a brake value alone does nothing
        {"", true, 400, 0, 0},              // no keys: the keyboard's throttle is 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.script << "' keyboard " << c.keyboard);
        Rig rig(*c.script ? keys(c.script) : nullptr);
        rig.parked();
        rig.world.step(1);
        rig.truck->Move(0, 1, c.brake);
        // Must follow Move(), since it replaces the throttle and brake just stored. That is why
        // the last row ends with no motor torque despite the throttle of 1.
        if (c.keyboard) rig.truck->InputKeyboard();
        rig.world.step(2);
        for (int i : {2, 3}) {
            EXPECT_EQ(rig.wheel(i).motorTorque, c.wantMotor);
            EXPECT_EQ(rig.wheel(i).brakeTorque, c.wantBrake);
        }
        EXPECT_EQ(rig.wheel(0).brakeTorque, 0) << "the front wheels are never braked";
    }
}

TEST(TruckController, SteeringNarrowsWithSpeedAndTurnsTheCabWheelSixTimes) {
    // The rows fit angle = steer * (21.5 - 15.48 * v / 140), with v in metres per second. At 35
    // this gives 21.5 - 3.87 = 17.63, at 140 it gives 6.02, and at 280 the range passes zero to
    // -9.46, so the wheels turn the other way.
    struct Case {
        float metresPerSecond;
        float steer;
        float angle; ///< degrees at wheels 0 and 1
    } cases[] = {
        {0, 1, 21.5f},       {35, 1, 17.63f}, {70, 1, 13.76f},
        {140, 1, 6.02f},  // MaxSpeed taken as metres per second: the range reaches minSteer
        {280, 1, -9.46f}, // beyond it the range is not clamped
        {0, -0.5f, -10.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.metresPerSecond << " m/s, steer " << c.steer);
        Rig rig;
        // Off the ground no tyre force can change the imposed speed, on which the angle depends.
        rig.airborne();
        rig.world.step(1);
        rig.body->setVelocity({0, 0, c.metresPerSecond});
        rig.truck->Move(c.steer, 0, 0);
        rig.world.step(2);
        EXPECT_NEAR(rig.wheel(0).steerAngle, c.angle, 1e-3f);
        EXPECT_NEAR(rig.wheel(1).steerAngle, c.angle, 1e-3f);
        Quaternion cab = rig.truck->SteeringWheelTransform->transform().rotation();
        // The cab wheel turns about its own z axis against the sign of the steering: 21.5 degrees
        // at the road wheels become -129 here. The truck's rotation comes first because the cab
        // wheel is compared in world space.
        Quaternion want = rig.truck->transform().rotation() * Quaternion::euler(0, 0, -6 * c.angle);
        EXPECT_LT(angleBetween(cab, want), 0.01f);
    }
}

TEST(TruckController, GearsShiftOnlyWhileTheFrontWheelIsOnTheGround) {
    enum class Place { Sliding, Airborne, Parked };
    // A gear spans 140 / 20 = 7 mph, so 50 mph falls in gear 7 (49 to 56) and 20 mph in gear 2 (14
    // to 21). Shifts go one gear at a time with a click for each, hence 7 clicks from 0 up to 7
    // and 5 from 7 down to 2. At rest on the ground the drop to 0 is silent.
    struct Case {
        const char* name;
        Place place;
        float mph;
        int startGear;
        int wantGear;
        int wantClicks;
    } cases[] = {
        {"20 gears of 7 mph: 50 mph is gear 7", Place::Sliding, 50, 0, 7, 7},
        {"down-shifts click too", Place::Sliding, 20, 7, 2, 5},
        {"in the air at speed", Place::Airborne, 50, 0, 0, 0},
        {"in the air at rest", Place::Airborne, 0, 5, 5, 0},
        {"at rest on the ground", Place::Parked, 0, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.truck->currentGear = c.startGear;
        rig.truck->Move(0, 1, 0);
        if (c.place == Place::Sliding) rig.sliding(c.mph);
        if (c.place == Place::Parked) rig.parked();
        if (c.place == Place::Airborne) {
            rig.airborne();
            rig.world.step(1);
            rig.body->setVelocity({0, 0, c.mph / kMph});
        }
        // Leaves time for seven up-shifts in a row, each held back by a delay of about 0.3 s.
        rig.world.simulate(4);
        // Guards the setup: if the slide lost or gained speed, the expected gear would no longer
        // follow from the row.
        EXPECT_NEAR(rig.truck->CurrentSpeed, c.mph, 0.5f);
        EXPECT_EQ(rig.truck->currentGear, c.wantGear);
        EXPECT_EQ(rig.clicks(), c.wantClicks);
        // Each up-shift lowers the engine's volume for a while, so it must be back at 1 once the
        // shifting is over.
        EXPECT_EQ(rig.audio->audioSource->volume, 1);
    }
}

TEST(TruckController, AnUpShiftDipsTheEngineAndKeepsTheOldGearForItsDelay) {
    Rig rig;
    rig.truck->Move(0, 1, 0);
    rig.sliding(10); // past gear 0 (0..7 mph), inside gear 1
    int frames = 0;
    // The frame limit makes a missing shift fail at the check below and not hang the test.
    while (rig.clicks() == 0 && frames < 60) {
        rig.world.step(1);
        ++frames;
    }
    ASSERT_EQ(rig.clicks(), 1);
    EXPECT_EQ(rig.audio->audioSource->volume, 0.3f);
    int waited = 0;
    while (rig.truck->currentGear == 0 && waited < 60) {
        // While the shift is pending the motor still pulls with the old gear's ratio; the click
        // and the quieter engine come first, the gear number later.
        EXPECT_EQ(rig.wheel(2).motorTorque, 1000 * rig.truck->gearRatio[0]);
        rig.world.step(1);
        ++waited;
    }
    // At 60 frames a second 0.3 s is 18 frames. The tolerance of one and a half frames accepts 17
    // to 19.
    EXPECT_NEAR(waited / 60.0f, 0.3f, 1.5f / 60) << "GearShiftDelay";
    EXPECT_EQ(rig.truck->currentGear, 1);
    EXPECT_EQ(rig.audio->audioSource->volume, 1);
    rig.world.step(2);
    EXPECT_EQ(rig.wheel(2).motorTorque, 1000 * rig.truck->gearRatio[1]);
    // At 10 mph the truck stays within gear 1 (7 to 14 mph), so another second must bring neither
    // a further shift nor a click.
    rig.world.simulate(1);
    EXPECT_EQ(rig.truck->currentGear, 1);
    EXPECT_EQ(rig.clicks(), 1);
}

TEST(TruckController, SmokeBelowTheLimitUnderThrottleDustAtSpeed) {
    // Smoke needs forward throttle as well as low speed, so it is absent at 0 mph without throttle
    // and at 20 mph with -1. Dust depends on speed alone and shows at 40 mph with or without
    // throttle.
    struct Case {
        float mph, throttle;
        bool smoke, dust;
    } cases[] = {{0, 1, true, false},
                 {0, 0, false, false},
                 {20, -1, false, false},
                 {40, 1, false, true},
                 {40, 0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mph << " mph, throttle " << c.throttle);
        Rig rig;
        rig.airborne();
        rig.world.step(1);
        rig.body->setVelocity({0, 0, c.mph / kMph});
        rig.truck->Move(0, c.throttle, 0);
        rig.world.step(3);
        EXPECT_EQ(rig.truck->smoke->emitting, c.smoke);
        EXPECT_EQ(rig.truck->roadParticle->emitting, c.dust);
    }
}

TEST(TruckController, HeadlightsFollowNightModeOutsideTheGarage) {
    struct Case {
        const char* scene;
        int nightMode; ///< -1: not stored
        bool on;
    } cases[] = {
        {"Level4", 3, true},     {"Level4", 0, false}, {"Level4", 1, false},
        {"FreeMode", -1, false}, {"Garage", 3, false}, {"NightGarage2", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << " NightMode " << c.nightMode);
        Rig rig(nullptr, c.scene);
        // Starts the light in the opposite state, so a controller that left it alone would fail
        // every row.
        rig.truck->frontLight->setActive(!c.on);
        if (c.nightMode >= 0) {
            ASSERT_TRUE(rig.world.prefs().writeInt("NightMode", c.nightMode));
        }
        rig.world.step(1);
        EXPECT_EQ(rig.truck->frontLight->activeSelf(), c.on);
    }
}

/// Gear changes seen while driving.
struct Shifts {
    int up = 0, down = 0;
};

/// Drives the fixture truck from rest on flat ground at full throttle for `seconds`.
Shifts driveFromRest(Rig& rig, float seconds) {
    rig.floor();
    rig.world.simulate(1); // settle on the springs
    Shifts seen;
    // Move() is called before each step, as a driving input would do. Each comparison adds 0 or 1,
    // so a jump over several gears within one frame would count as one shift.
    for (int frame = 0; frame < seconds * 60; ++frame) {
        int gear = rig.truck->currentGear;
        rig.truck->Move(0, 1, 0);
        rig.world.step(1);
        seen.up += rig.truck->currentGear > gear;
        seen.down += rig.truck->currentGear < gear;
    }
    return seen;
}

TEST(TruckController, DrivesForwardFromRestAndShiftsUp) {
    Rig rig;
    Shifts shifts = driveFromRest(rig, 8);
    Vector3 p = rig.truck->transform().position();
    EXPECT_GT(p.z, 20) << "it went forward";
    EXPECT_LT(std::abs(p.x), 1) << "and straight";
    EXPECT_FALSE(rig.truck->Reversng);
    EXPECT_GT(rig.truck->CurrentSpeed, 15);
    EXPECT_GE(rig.truck->currentGear, 2);
    // The truck starts in gear 0 and never shifts down, so equal numbers mean that no gear was
    // skipped.
    EXPECT_EQ(shifts.up, rig.truck->currentGear);
    EXPECT_EQ(shifts.down, 0);
    // One click a shift, the last perhaps for an up-shift still under way.
    EXPECT_GE(rig.clicks(), shifts.up);
    // The click comes when a shift begins and the gear changes only after the delay, so a run that
    // ends in between has one click more than shifts.
    EXPECT_LE(rig.clicks(), shifts.up + 1);
    EXPECT_GT(rig.truck->Revs, 0);
    EXPECT_LE(rig.truck->Revs, 1);
    // The models sit where the simulated wheels are, the two extra ones included.
    std::pair<Ref<Wheel>, Ref<SceneObject>> pairs[] = {
        {rig.truck->Wheel_Colliders[0], rig.truck->Wheel_Transforms[0]},
        {rig.truck->Wheel_Colliders[3], rig.truck->Wheel_Transforms[3]},
        {rig.truck->extra_Rear_Left_WC, rig.truck->extra_Rear_Left_T},
        {rig.truck->extra_Rear_Right_WC, rig.truck->extra_Rear_Right_T}};
    for (auto& [wheel, model] : pairs) {
        Vector3 position;
        Quaternion rotation;
        wheel->worldPose(position, rotation);
        EXPECT_LT(distance(model->transform().position(), position), 0.2f) << model->name();
    }
}

TEST(TruckController, LosingControlCutsTheDriveAndBrakesWithoutTheSpaceKey) {
    Rig rig;
    (void)driveFromRest(rig, 5);
    float speedThen = rig.body->velocity().length();
    float steerThen = rig.truck->steering();
    rig.truck->canControl = false;
    // No Move() call here: clearing canControl must by itself cut the motor and apply the brake of
    // 400.
    rig.world.step(2);
    for (int i : {2, 3}) {
        EXPECT_EQ(rig.wheel(i).motorTorque, 0);
        EXPECT_EQ(rig.wheel(i).brakeTorque, 400);
    }
    for (int frame = 0; frame < 240; ++frame) {
        rig.truck->Move(0.8f, 1, 0); // the driving input goes on calling
        rig.world.step(1);
    }
    // The drive used steering 0, so the 0.8 passed in on every frame must have been ignored.
    EXPECT_EQ(rig.truck->steering(), steerThen) << "the steering stays frozen";
    EXPECT_EQ(rig.truck->throttle(), 0);
    EXPECT_LT(rig.body->velocity().length(), speedThen - 1.5f) << "it slows down";
}

TEST(TruckController, NoNonFiniteValueReachesAWheelOrTheBody) {
    struct Case {
        const char* name;
        // Captureless lambdas convert to this plain function pointer, so each row carries its own
        // way of breaking the truck.
        void (*spoil)(TruckController&);
    } cases[] = {
        {"no top speed", [](TruckController& t) { t.MaxSpeed = 0; }},
        {"no gears", [](TruckController& t) { t.numberOfGears = 0; }},
        {"endless power", [](TruckController& t) { t.motorPower = inf; }},
        {"broken centre of mass",
         [](TruckController& t) {
             t.CentreOfMass = Vector3{nan, 0, inf};
         }},
        {"broken steering range", [](TruckController& t) { t.maxSteer = nan; }},
    };
    for (const Case& c : cases) {
        // Both speeds are needed: at 0 mph the truck counts as reversing and skips the gear ratio,
        // while at 30 mph it goes through the gears.
        for (float mph : {0.0f, 30.0f}) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << mph << " mph");
            Rig rig;
            // Full steering and throttle, because a factor of 0 could hide a broken power or
            // steering range.
            rig.truck->Move(1, 1, 0);
            // Must come before sliding(), whose first step runs the start code that hands
            // CentreOfMass to the body.
            c.spoil(*rig.truck);
            rig.sliding(mph);
            rig.world.simulate(1);
            for (int i = 0; i < 4; ++i) {
                EXPECT_TRUE(std::isfinite(rig.wheel(i).motorTorque));
                EXPECT_TRUE(std::isfinite(rig.wheel(i).brakeTorque));
                EXPECT_TRUE(std::isfinite(rig.wheel(i).steerAngle));
            }
            Vector3 com = rig.body->centerOfMass;
            EXPECT_TRUE(std::isfinite(com.x) && std::isfinite(com.y) && std::isfinite(com.z));
            EXPECT_TRUE(std::isfinite(rig.body->velocity().length()));
            EXPECT_TRUE(std::isfinite(rig.truck->Revs));
            // The engine's pitch is worked out from Revs, so a broken value there would carry on
            // into the sound.
            EXPECT_TRUE(std::isfinite(rig.audio->audioSource->pitch));
        }
    }
}

} // namespace
} // namespace hh::test
