// The level-play truck's drivetrain: steering, brakes and lights, torque, drag, smoke and
// dust, the gearbox and its sound dips, revs, the backing-up beeper, losing control, the
// visible wheels and a real drive from rest.
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "support/LogCapture.hpp"
#include "vehicle/VehicleController2017Fixture.hpp"

#include <cmath>
#include <vector>

namespace hh::test::vc2017 {
namespace {

using Vc2017 = Truck;

// load() runs no frame, so the assert before the step shows that interpolation is off in the scene
// data and that the first frame is what turns it on.
TEST_F(Vc2017, BeforeTheFirstFrameTheBodyTakesTheMarkersCentreOfMassAndInterpolates) {
    load();
    ASSERT_FALSE(body->interpolate);
    world.step();
    EXPECT_TRUE(body->interpolate);
    EXPECT_LT(distance(body->centerOfMass, Vector3{0, -0.3f, 0.2f}), 1e-6);
    EXPECT_EQ(vc->gear(), 0);
}

// The angle is steer times the full lock of 43°, then clamped to a limit that shrinks with speed:
// 43 × 30 / mph. At 60 mph the limit is 21.5° and at 86 mph 15°, while below 30 mph it exceeds the
// lock and has no effect. The limit cuts the angle and does not scale it: a quarter steer at 60
// mph still gives 0.25 × 43 = 10.75°, not a quarter of 21.5°.
TEST_F(Vc2017, SteeringLockNarrowsWithSpeed) {
    struct Case {
        float mph, steer, angle;
    } cases[] = {{0, 1, 43},  {20, 1, 43},   {30, -1, -43},      {60, 1, 21.5f},
                 {86, 1, 15}, {86, -1, -15}, {60, 0.25f, 10.75f}};
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mph);
        drive(c.mph, 1, c.steer);
        EXPECT_NEAR(wheel(0).steerAngle, c.angle, 1e-3);
        EXPECT_NEAR(wheel(1).steerAngle, c.angle, 1e-3);
        // Wheels 2 to 5 never steer, whatever the speed.
        for (int i = 2; i < 6; ++i)
            EXPECT_EQ(wheel(i).steerAngle, 0);
    }
}

TEST_F(Vc2017, NothingNonFiniteReachesTheWheelsAtRest) {
    load();
    // At rest the speed limit on the lock is unbounded (and 0 / 0 with no lock at all).
    for (float maxSteer : {43.0f, 0.0f, -43.0f}) {
        SCOPED_TRACE(maxSteer);
        vc->maxSteer = maxSteer;
        drive(0, 1, 1);
        // Exact equality also rejects a NaN, which compares unequal to everything. The negative
        // lock must come through with its sign kept.
        EXPECT_EQ(wheel(0).steerAngle, maxSteer);
        EXPECT_EQ(wheel(1).steerAngle, maxSteer);
    }
    // Inputs that are not numbers reach the wheels as nothing.
    vc->maxSteer = 43;
    // NaN goes in as throttle and infinity as steer, so torque, brake and steering are all exposed
    // to a bad input in one run.
    drive(40, NAN, INFINITY);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(std::isfinite(wheel(i).motorTorque));
        EXPECT_TRUE(std::isfinite(wheel(i).brakeTorque));
        EXPECT_TRUE(std::isfinite(wheel(i).steerAngle));
    }
    // Revs are checked as well, because they are smoothed from frame to frame and a NaN that once
    // got in would stay.
    EXPECT_TRUE(std::isfinite(vc->Revs));
}

// Full braking is 1400 on wheels 0 and 1 and half of that on wheels 2 and 3, scaled by the size of
// the throttle: -0.0701 gives 98.14 in front and 49.07 behind. Braking applies when the throttle
// opposes the motion, and also at full reverse from a standstill. Inside the small band around
// zero all four wheels get a flat 280, a fifth of full, with no brake light.
TEST_F(Vc2017, BrakesAndLightsFollowThrottleAndDirection) {
    // A marker that no row expects from a wheel the controller writes to, so a wheel left alone
    // can be told from one set to 0.
    constexpr float kUntouched = 55;
    struct Case {
        const char* what;
        float mph, throttle;
        bool hand;
        float brake[4]; // wheels 0..3
        float brakeLight, reverseLight;
    } cases[] = {
        {"coasting", 10, 0, false, {280, 280, 280, 280}, 0, 0},
        {"coasting, lower edge", 10, -0.07f, false, {280, 280, 280, 280}, 0, 0},
        {"coasting, just inside the top", 10, 0.0699f, false, {280, 280, 280, 280}, 0, 0},
        {"the 32-bit 0.07 lies above the band", 10, 0.07f, false, {0, 0, 0, 0}, 0, 0},
        {"just below the band, rolling forward",
         10,
         -0.0701f,
         false,
         {0.0701f * 1400, 0.0701f * 1400, 0.03505f * 1400, 0.03505f * 1400},
         1,
         0},
        {"rolling forward, full reverse", 10, -1, false, {1400, 1400, 700, 700}, 1, 0},
        {"standing, full reverse", 0, -1, false, {1400, 1400, 700, 700}, 1, 0},
        {"rolling backward, full reverse", -10, -1, false, {0, 0, 0, 0}, 0, 1},
        {"rolling backward, throttle", -10, 0.5f, false, {700, 700, 350, 350}, 1, 0},
        {"rolling forward, throttle", 10, 1, false, {0, 0, 0, 0}, 0, 0},
        {"hand brake with throttle", 10, 1, true, {kUntouched, kUntouched, 1400, 1400}, 1, 0},
        {"hand brake rolling backward", -10, -1, true, {kUntouched, kUntouched, 1400, 1400}, 0, 1},
    };
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        holdMph(c.mph);
        world.step(2); // the direction is seen before the inputs come
        // The marker goes on after the two settling frames, as those frames write brake torques of
        // their own.
        for (int i = 0; i < 6; ++i)
            wheel(i).brakeTorque = kUntouched;
        vc->Move(c.throttle, 0, c.hand);
        world.step();
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(wheel(i).brakeTorque, c.brake[i], 1e-3) << "wheel " << i;
        // The last axle gets no brake torque in any of the cases, not even from the hand brake.
        EXPECT_EQ(wheel(4).brakeTorque, kUntouched);
        EXPECT_EQ(wheel(5).brakeTorque, kUntouched);
        for (auto& l : vc->brakeLights)
            EXPECT_EQ(l->intensity, c.brakeLight);
        for (auto& l : vc->reverseLights)
            EXPECT_EQ(l->intensity, c.reverseLight);
        // Standing still does not count as reversing; only a negative speed does.
        EXPECT_EQ(vc->reversing, c.mph < 0);
    }
}

// Torque is engine power × gear power × throttle, clamped between minus half the engine power and
// the full engine power. So 1400 × 1.5 × 1 = 2100 is cut to 1400, and 700 × 1.2 × -0.5 = -420 is
// cut to -350, while 1400 × 0.3 × -1 = -420 lies within its limit of -700 and passes unchanged.
TEST_F(Vc2017, DriveTorqueIsClampedToHalfBackwardsAndFullForwards) {
    struct Case {
        float enginePower, gearPower, throttle, torque;
    } cases[] = {{1400, 0.5f, 1, 700},   {1400, 1.5f, 1, 1400},   {1400, 1, -1, -700},
                 {1400, 0.3f, -1, -420}, {2000, 1, 1, 2000},      {1400, 2, 0.25f, 700},
                 {1400, 1, 0, 0},        {700, 1.2f, -0.5f, -350}};
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.enginePower << " x " << c.gearPower << " x " << c.throttle);
        vc->enginePower = c.enginePower;
        // Only the first gear's power is changed, which is enough because 10 mph keeps the gearbox
        // in gear 0; the assert below guards that.
        vc->gearsPower[0] = c.gearPower;
        drive(10, c.throttle);
        ASSERT_EQ(vc->gear(), 0);
        // The two steered wheels are not driven; the other four each get the whole torque, not a
        // share of it.
        EXPECT_EQ(wheel(0).motorTorque, 0);
        EXPECT_EQ(wheel(1).motorTorque, 0);
        for (int i = 2; i < 6; ++i)
            EXPECT_NEAR(wheel(i).motorTorque, c.torque, 1e-3) << "wheel " << i;
    }
}

TEST_F(Vc2017, DragRisesAtTopSpeed) {
    load();
    drive(50, 1);
    // The speed is read back because the conversion from mph to metres per second and back may
    // round; the edge cases below need the exact float the controller compares.
    float measured = vc->speed();
    ASSERT_NEAR(measured, 50, 1e-3);
    // The first two rows differ by a single float step: a limit just above the measured speed
    // keeps the low drag, and a limit equal to it already brings the high one.
    struct Case {
        float maxSpeed, drag;
    } cases[] = {
        {std::nextafter(measured, 1000.0f), 0.1f}, {measured, 0.3f}, {40, 0.3f}, {74, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxSpeed);
        vc->maxSpeed = c.maxSpeed;
        world.step();
        EXPECT_FLOAT_EQ(body->drag, c.drag);
    }
}

// Smoke needs a speed below the limit and a positive throttle. Dust needs only a speed at or above
// the limit, so it shows under reverse throttle too, and the two never show together in these
// cases.
TEST_F(Vc2017, SmokeBelowTheLimitUnderThrottleDustAtAndAbove) {
    load();
    drive(20, 1);
    float limit = vc->speed(); // the limit set to exactly the measured speed
    ASSERT_NEAR(limit, 20, 1e-3);
    ParticleEmitter& smoke = *vc->smoke;
    ParticleEmitter& dust = *vc->roadParticle;
    struct Case {
        float limit, throttle;
        bool smoke, dust;
    } cases[] = {{std::nextafter(limit, 1000.0f), 1, true, false},
                 {std::nextafter(limit, 1000.0f), 0, false, false},
                 {std::nextafter(limit, 1000.0f), -1, false, false},
                 {limit, 1, false, true},
                 {10, -1, false, true},
                 {30, 0.5f, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.limit << " " << c.throttle);
        vc->smokeSpeedLimit = c.limit;
        vc->Move(c.throttle, 0, false);
        world.step();
        EXPECT_EQ(smoke.emitting, c.smoke);
        EXPECT_EQ(dust.emitting, c.dust);
    }
}

/// Frame by frame: gear, engine volume.
struct GearTrace {
    std::vector<int> gear;
    std::vector<float> volume;
    // Exact comparison works because the controller sets the volume to fixed values and does not
    // fade between them.
    int framesAt(float v) const {
        int n = 0;
        for (float x : volume)
            n += x == v;
        return n;
    }
    // Returns -1 when the gear was never reached, which the caller's check for a result above 0
    // also catches.
    int firstFrameInGear(int g) const {
        for (std::size_t i = 0; i < gear.size(); ++i)
            if (gear[i] == g) return static_cast<int>(i);
        return -1;
    }
};

// The runs build on each other: each starts in the gear the one before ended in, so their order
// matters. The expected gear is the whole number of 30 mph steps in the speed, reached one shift
// at a time.
TEST_F(Vc2017, GearboxShiftsEveryThirtyMphWithVolumeDips) {
    load();
    // Samples after each step, so entry i holds the state at the end of frame i of this run, and
    // the first entries may still show the old speed's gear.
    auto run = [&](float mph, int frames) {
        holdMph(mph);
        GearTrace t;
        for (int i = 0; i < frames; ++i) {
            world.step();
            t.gear.push_back(vc->gear());
            t.volume.push_back(engineSource().volume);
        }
        return t;
    };
    vc->Move(1, 0, false);
    GearTrace idle = run(29, 60);
    EXPECT_EQ(idle.gear.back(), 0);
    EXPECT_EQ(idle.framesAt(1), 60);

    // Up: 0.3 s at 30 % volume, then the next gear at full volume.
    GearTrace up = run(31, 60);
    int engaged = up.firstFrameInGear(1);
    ASSERT_GT(engaged, 0);
    // 0.3 s is 18 frames; with two more for delay and two of tolerance, gear 1 must engage between
    // frames 18 and 22.
    EXPECT_NEAR(engaged / 60.0, 0.3 + 2 / 60.0, 2 / 60.0); // a frame to see the speed, one pass
    EXPECT_NEAR(up.framesAt(0.3f), 18, 1);
    for (int i = engaged; i < 60; ++i)
        EXPECT_EQ(up.volume[i], 1);
    EXPECT_EQ(up.gear.back(), 1);

    // One gear per shift, 30 mph each: 100 mph is gear 3.
    GearTrace climb = run(100, 120);
    EXPECT_EQ(climb.gear.back(), 3);
    // Two shifts, from gear 1 to 3, at 18 frames each.
    EXPECT_NEAR(climb.framesAt(0.3f), 36, 2);
    EXPECT_EQ(climb.framesAt(0.7f), 0);

    // Down: one frame at 70 % volume each, never a dip to 30 % in the same pass.
    GearTrace down = run(40, 30);
    EXPECT_EQ(down.gear.back(), 1);
    // Gear 3 to gear 1 is two shifts, so two frames are quiet.
    EXPECT_EQ(down.framesAt(0.7f), 2);
    EXPECT_EQ(down.framesAt(0.3f), 0);
    for (std::size_t i = 0; i < down.volume.size(); ++i)
        if (down.volume[i] == 0.7f) {
            // Uses at() so that a dip on the last recorded frame throws instead of reading past
            // the end.
            EXPECT_EQ(down.volume.at(i + 1), 1) << "frame " << i;
        }

    // A pass that shifts down does not shift up, even when the speed is back up by the
    // time the down-shift ends.
    holdMph(20);
    world.step();
    EXPECT_EQ(engineSource().volume, 0.7f);
    // The speed jumps while the down-shift from gear 1 is still under way. The next frame must
    // finish that shift in gear 0 at full volume, with no dip to 30 % yet; the climb to gear 2
    // comes in later passes.
    holdMph(70);
    world.step();
    EXPECT_EQ(vc->gear(), 0);
    EXPECT_EQ(engineSource().volume, 1);
    GearTrace again = run(70, 60);
    EXPECT_EQ(again.gear.back(), 2);

    // Rolling backwards drops to gear 0 at once, whatever the speed.
    GearTrace back = run(-70, 6);
    EXPECT_EQ(back.gear.back(), 0);
    EXPECT_EQ(back.framesAt(0.7f), 0);

    // The top gear is the last one, however fast.
    vc->numberOfGears = 3;
    // 250 mph holds eight steps of 30, yet with three gears, numbered 0 to 2, the climb stops at
    // 2.
    GearTrace top = run(250, 120);
    EXPECT_EQ(top.gear.back(), 2);
}

// Revs are floor + (1 - floor) × the share of the gear's 30 mph range already covered. At 45 mph
// in gear 1 that share is 15 / 30, so revs are 0.19 + 0.81 × 0.5 = 0.595. The floors 0, 0.19 and
// 0.36 equal 1 - 1², 1 - 0.9² and 1 - 0.8².
TEST_F(Vc2017, RevsRiseThroughEachGearFromAFloorThatClimbsWithTheGear) {
    struct Case {
        float mph;
        int gear;
        float revs;
    } cases[] = {{15, 0, 0.5f},
                 {45, 1, 0.19f + 0.81f * 0.5f},
                 {75, 2, 0.36f + 0.64f * 0.5f},
                 {40, 1, 0.19f + 0.81f * (1 / 3.0f)},
                 {0, 0, 0}};
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mph);
        drive(c.mph, 0.5f, 0, false, 240); // 4 s: the shifts are done and the factor settled
        EXPECT_EQ(vc->gear(), c.gear);
        EXPECT_NEAR(vc->Revs, c.revs, 1e-4);
    }
}

// In gear 0 the floor is 0, so revs equal the smoothed factor, here heading for 15 / 30 = 0.5. Two
// frames at a twelfth of the remaining way reach at most about 0.08, well under 0.2; after 120
// more the gap is about 0.00001.
TEST_F(Vc2017, RevsFollowTheSpeedSmoothly) {
    load();
    drive(0, 0, 0, false, 10);
    holdMph(15);
    world.step(2);
    float early = vc->Revs;
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 0.2f) << "the factor moves a twelfth of the way a frame";
    world.step(120);
    EXPECT_NEAR(vc->gearFactor(), 0.5f, 1e-4);
}

TEST_F(Vc2017, BackingUpBeeperPlaysOnlyWhileReversingUnderReverseThrottle) {
    load();
    AudioSource& beeper = *audio->vehicleBackingUp;
    struct Case {
        float mph, throttle;
        bool playing;
    } cases[] = {{-5, -1, true}, {-5, -0.5f, true}, {-5, 0, false}, {-5, -1, true},
                 {5, -1, false}, {0, -1, false},    {-5, 1, false}};
    int plays = 0;
    bool was = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mph << " " << c.throttle);
        drive(c.mph, c.throttle);
        EXPECT_EQ(beeper.isPlaying(), c.playing);
        // Counts only the change from silent to playing, so the second row adds nothing and the
        // fourth adds one.
        plays += c.playing && !was;
        was = c.playing;
        EXPECT_EQ(beeper.playCount(), plays) << "a playing beeper is not restarted";
    }
}

TEST_F(Vc2017, LosingControlLetsTheDriveGoAndHoldsTheBrakes) {
    load();
    // A full second lets the shift into gear 1 finish, and full reverse throttle puts the torque
    // at its lower clamp, so every value checked after the loss has something to change from.
    drive(45, -1, 0.5f, false, 60); // braking in gear 1, dust on
    ASSERT_EQ(vc->gear(), 1);
    ASSERT_EQ(wheel(2).motorTorque, -700);
    ASSERT_EQ(vc->brakeLights[0]->intensity, 1);
    // A value of the test's own on the last axle shows that losing control leaves those two
    // wheels' brakes alone.
    for (int i = 4; i < 6; ++i)
        wheel(i).brakeTorque = 12;
    float steer = wheel(0).steerAngle;
    std::vector<float> brakeLights;
    for (auto& l : vc->brakeLights)
        brakeLights.push_back(l->intensity);

    vc->canControl = false;
    world.step();
    for (int i = 2; i < 6; ++i)
        EXPECT_EQ(wheel(i).motorTorque, 0) << "wheel " << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(wheel(i).brakeTorque, 1400) << "wheel " << i;
    EXPECT_EQ(wheel(4).brakeTorque, 12);
    EXPECT_EQ(wheel(0).steerAngle, steer);
    EXPECT_FLOAT_EQ(body->drag, 0.1f);
    // The brake lights freeze as they were and do not follow the brakes that have just been
    // applied.
    for (std::size_t i = 0; i < brakeLights.size(); ++i)
        EXPECT_EQ(vc->brakeLights[static_cast<int>(i)]->intensity, brakeLights[i]);

    // Once: what is set on the wheels afterwards stays.
    wheel(0).brakeTorque = 3;
    wheel(2).motorTorque = 5;
    // These inputs would change steering, torque and brakes if they were still obeyed.
    vc->Move(-1, 1, true);
    world.step(3);
    EXPECT_EQ(wheel(0).brakeTorque, 3);
    EXPECT_EQ(wheel(2).motorTorque, 5);
    EXPECT_EQ(wheel(0).steerAngle, steer);

    // Revs, gears, emitters and the beeper go on.
    holdMph(15);
    // Two seconds cover the down-shift to gear 0 and let the revs settle at 15 / 30.
    world.step(120);
    EXPECT_EQ(vc->gear(), 0);
    EXPECT_NEAR(vc->Revs, 0.5f, 1e-3);
    EXPECT_FALSE(vc->roadParticle->emitting);
    holdMph(-5);
    world.step(3);
    EXPECT_TRUE(audio->vehicleBackingUp->isPlaying());

    // Given back, the drive takes over again.
    vc->canControl = true;
    drive(10, 1);
    EXPECT_GT(wheel(2).motorTorque, 0);
    // The 3 left on this wheel is cleared, so the brakes do not stay on once control is back.
    EXPECT_EQ(wheel(0).brakeTorque, 0);
}

// The truck is turned 30° so that world and local rotations differ; a model posed in the wrong
// space would miss its wheel.
TEST_F(Vc2017, WheelModelsAndTheCabWheelFollowTheSimulatedWheels) {
    load("Level1", [](nlohmann::json& s) { s["objects"][0]["rotation"] = {0, 30, 0}; });
    drive(0, 0, -0.5f, false, 2);
    ASSERT_NEAR(wheel(0).steerAngle, -21.5f, 1e-4);
    for (int i = 0; i < 6; ++i) {
        Vector3 p;
        Quaternion q;
        wheel(i).worldPose(p, q);
        Transform& model = vc->Wheel_Transforms[i]->transform();
        EXPECT_LT(distance(model.position(), p), 1e-4) << "wheel " << i;
        EXPECT_LT(distance(model.rotation() * Vector3::forward(), q * Vector3::forward()), 1e-4);
    }
    // Tilted 10° about the truck's x axis, turned 1.1 × 21.5° the other way about its own z.
    Quaternion want = truck->transform().rotation() * Quaternion::euler(10, 0, 23.65f);
    // Rotations are compared by where they send the three axes, because a quaternion and its
    // negative are the same rotation.
    Quaternion got = vc->steeringWheel->transform().rotation();
    for (Vector3 axis : {Vector3::forward(), Vector3::up(), Vector3::right()})
        EXPECT_LT(distance(got * axis, want * axis), 1e-4);
}

TEST_F(Vc2017, ATruckWithoutItsWheelsLogsEveryFrameAndGoesOn) {
    LogCapture log;
    load("Level1", [](nlohmann::json& s) {
        // Index 4 counts the speed pin, which truckScene() has already put first when this edit
        // runs.
        auto& fields = s["objects"][0]["components"][4]["fields"];
        fields["Wheel_Colliders"].erase(5);
    });
    world.step(3);
    EXPECT_GE(log.count("VehicleController2017"), 1);
    EXPECT_TRUE(std::isfinite(vc->Revs));
}

// The pin is on the truck but never switched on, so here engine, tyres and gravity alone decide
// the motion.
TEST(Vc2017Drive, FromRestOnFlatGroundItAcceleratesForwardAndShiftsUp) {
    TestWorld world{truckRegistry()};
    world.load(truckScene([](nlohmann::json& s) { onTheGround(s); }));
    SceneObject& truck = *world.scene().find("Truck");
    auto vc = truck.component<VehicleController2017>();
    auto body = truck.component<RigidBody>();
    world.simulate(1); // settles on its springs, coasting brakes on
    EXPECT_LT(vc->speed(), 1);
    vc->Move(1, 0, false);
    int topGear = 0;
    for (int i = 0; i < 8 * 60; ++i) {
        world.step();
        // Keeps the highest gear seen, so a later shift down would not hide that the truck had
        // shifted up.
        topGear = std::max(topGear, vc->gear());
    }
    // In the truck's own axes z is forward and x sideways: it must pass 30 mph, the edge of gear
    // 1, with hardly any sideways slip.
    Vector3 local = truck.transform().inverseTransformDirection(body->velocity());
    EXPECT_GT(local.z, 30 / VehicleController2017::kMetresPerSecondToMph);
    EXPECT_LT(std::fabs(local.x), 1);
    EXPECT_FALSE(vc->reversing);
    EXPECT_GE(topGear, 1);
    EXPECT_GT(truck.transform().position().z, 30);
    EXPECT_TRUE(vc->roadParticle->emitting);
}

} // namespace
} // namespace hh::test::vc2017
