// Swamps: engine power divided inside, brake power forced, both given back on leaving.
#include "level/SwampTrigger.hpp"
#include "level/LevelWorld.hpp"
#include "vehicle/TruckController.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace hh::test {
namespace {

// Pushes a truck through trigger zones that carry a SwampTrigger and samples its controller's
// power fields frame by frame. A swamp divides the power by 3 on entry and gives it back on
// leaving, and overlapping swamps stack, so 1400 falls to 466.7 in one and to 155.6 in two. The
// lowest value seen shows the effect inside, and the values after the drive show that nothing is
// left over.
TEST(SwampTrigger, DrivingThroughSapsThePowerAndGivesItBack) {
    struct Case {
        const char* what;
        std::string swamps;
        float lowestPower; // while inside
    };
    const std::string swamp = R"({"type": "SwampTrigger"})";
    for (const Case& c :
         {Case{"one swamp", zone("Swamp", 0, swamp), 1400.0f / 3},
          Case{"two that overlap",
               zone("SwampA", 0, swamp, 4) + ",\n" + zone("SwampB", 2, swamp, 4), 1400.0f / 9}}) {
        SCOPED_TRACE(c.what);
        LevelWorld w;
        w.load(levelScene(c.swamps));
        VehicleController2017& truck = w.controller();
        // Different from the 1400 that the controller brakes with by default, so the last check
        // tells the value held on entry from a fixed default.
        truck.brakePower = 700; // what the truck brakes with before the swamp
        w.world.step();
        w.push(10);
        float lowest = truck.enginePower;
        int braked = 0; // frames inside with the swamp's brake power
        // 120 frames are 2 s, about 20 m at 10 m/s, which takes the truck from x = -6 well past
        // the far edge of the zones.
        for (int i = 0; i < 120; ++i) {
            w.world.step();
            lowest = std::min(lowest, truck.enginePower);
            // Engine power below 1399 marks a frame inside a swamp, and there the brake power must
            // be the swamp's 100.
            if (truck.enginePower < 1399 && truck.brakePower == 100) ++braked;
        }
        EXPECT_NEAR(lowest, c.lowestPower, 0.01f);
        EXPECT_GT(braked, 10);
        EXPECT_GT(w.truck().transform().position().x, 6);
        EXPECT_NEAR(truck.enginePower, 1400, 0.01f);
        EXPECT_FLOAT_EQ(truck.brakePower, 700) << "the brake power it had before";
    }
}

TEST(SwampTrigger, ASwampSwitchedOffLetsTheTruckGo) {
    LevelWorld w;
    // The zone lies on the truck's starting place, so the truck is inside without being pushed.
    w.load(levelScene(zone("Swamp", -6, R"({"type": "SwampTrigger"})")));
    w.world.step(3);
    ASSERT_LT(w.controller().enginePower, 500);
    w.object("Swamp").setActive(false);
    // No frame is stepped after the switch: switching the swamp off gives the power back at once,
    // without waiting for the truck to leave.
    EXPECT_NEAR(w.controller().enginePower, 1400, 0.01f);
    EXPECT_FLOAT_EQ(w.controller().brakePower, 1400);
    w.world.step(3);
    w.object("Swamp").setActive(true);
    w.world.step(3);
    EXPECT_NEAR(w.controller().enginePower, 466.67f, 0.01f) << "in again";
}

TEST(SwampTrigger, ATruckOnTheOtherControllerLosesItsMotorPowerInsideAndGetsItBack) {
    LevelWorld w;
    w.load(levelScene(zone("Swamp", 0, R"({"type": "SwampTrigger"})"),
                      R"({"type": "TruckController", "fields": {"canControl": true}})"));
    TruckController& truck = *w.truck().component<TruckController>();
    w.world.step();
    w.push(10);
    float lowest = truck.motorPower;
    for (int i = 0; i < 120; ++i) {
        w.world.step();
        lowest = std::min(lowest, truck.motorPower);
    }
    EXPECT_NEAR(lowest, 1000.0f / 3, 0.01f);
    EXPECT_GT(w.truck().transform().position().x, 6) << "through and out";
    EXPECT_NEAR(truck.motorPower, 1000, 0.01f);
    EXPECT_FLOAT_EQ(truck.brakePower, 400) << "its brakes act on the brake key alone";
}

TEST(SwampTrigger, AMultiplierOfZeroIsRefused) {
    LevelWorld w;
    // Loaded through the engine to get the Status back; the refusal has to name the field at
    // fault.
    Status s = w.world.engine().loadSceneTextNow(
        levelScene(
            zone("Swamp", 0, R"({"type": "SwampTrigger", "fields": {"brakeMultiplier": 0}})")),
        "Level1");
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().find("brakeMultiplier"), std::string::npos) << s.error();
}

} // namespace
} // namespace hh::test
