// The truck's upgrades turned into driving values when a level starts.
#include "level/UpgradeLoader.hpp"
#include "level/LevelWorld.hpp"
#include "support/LogCapture.hpp"
#include "vehicle/TruckController.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace hh::test {
namespace {

// Tables of three levels; the controller's own values are 1400 and 74, the run's 0.3 s.
constexpr const char* kTruck = R"({"type": "VehicleController2017", "fields": {"canControl": true}},
    {"type": "UpgradeLoader", "fields": {"enginePower": [1500, 1800, 2100],
     "maxSpeed": [60, 70, 80], "fuelUpgrade": [0.5, 0.75, 1.0], "rain": {"object": "rain"}}})";
// The parent is the id "truck", so a scene using this text must define an object with that id, as
// noManager does by hand.
constexpr const char* kRain = R"({"id": "rain", "name": "Rain", "parent": "truck"})";

// Keys are a kind plus the truck's number, such as "Engine1". Each call also overwrites TruckID,
// so the truck of the last call is the chosen one.
void storeLevels(PreferenceStore& prefs, int truck, int engine, int speed, int fuel) {
    ASSERT_TRUE(prefs.writeInt("TruckID", truck));
    ASSERT_TRUE(prefs.writeInt("Engine" + std::to_string(truck), engine));
    ASSERT_TRUE(prefs.writeInt("Speed" + std::to_string(truck), speed));
    ASSERT_TRUE(prefs.writeInt("Fuel" + std::to_string(truck), fuel));
}

TEST(UpgradeLoader, AppliesTheChosenTrucksLevelsInLevelScenesOnly) {
    struct Case {
        const char* scene;
        int engine, speed, fuel;
        float power, speedLimit, interval;
        bool rain;
    };
    for (Case c : {
             // Levels index the tables from zero: engine 1 gives 1800, speed 2 gives 80, fuel 2
             // gives 1.0. The last two scenes keep the controller's and the run's own values
             // although top levels are stored.
             Case{"Level3", 1, 2, 2, 1800, 80, 1.0f, true},
             Case{"FreeMode", 0, 0, 0, 1500, 60, 0.5f, true},
             Case{"garage", 2, 1, 0, 2100, 70, 0.5f, true}, // the tests are case-sensitive
             Case{"Garage", 2, 2, 2, 1400, 74, 0.3f, false},
             Case{"MainMenu", 2, 2, 2, 1400, 74, 0.3f, false},
         }) {
        SCOPED_TRACE(c.scene);
        LevelWorld w;
        storeLevels(w.prefs(), 4, 0, 0, 0); // another truck's levels are not read
        // Called second so that TruckID ends as 1. If truck 4's zeros were used, Level3 would show
        // 1500, 60 and 0.5.
        storeLevels(w.prefs(), 1, c.engine, c.speed, c.fuel);
        w.load(levelScene(kRain, kTruck), c.scene);
        w.world.step(1);
        EXPECT_FLOAT_EQ(w.controller().enginePower, c.power);
        EXPECT_FLOAT_EQ(w.controller().maxSpeed, c.speedLimit);
        EXPECT_FLOAT_EQ(w.run().FualInterval, c.interval);
        EXPECT_EQ(w.object("Rain").activeSelf(), c.rain);
    }
}

// The target fields have other names here, motorPower and MaxSpeed, but the tables are the same.
// Engine 2 and speed 1 differ, so levels swapped by mistake would give 1800 and 80.
TEST(UpgradeLoader, GivesATruckOnTheOtherControllerItsMotorPowerAndTopSpeed) {
    LevelWorld w;
    storeLevels(w.prefs(), 1, 2, 1, 2);
    w.load(levelScene(kRain, R"({"type": "TruckController", "fields": {"canControl": true}},
        {"type": "UpgradeLoader", "fields": {"enginePower": [1500, 1800, 2100],
         "maxSpeed": [60, 70, 80], "fuelUpgrade": [0.5, 0.75, 1.0], "rain": {"object": "rain"}}})"));
    w.world.step(1);
    const TruckController& truck = *w.truck().component<TruckController>();
    EXPECT_FLOAT_EQ(truck.motorPower, 2100);
    EXPECT_FLOAT_EQ(truck.MaxSpeed, 70);
    EXPECT_FLOAT_EQ(w.run().FualInterval, 1.0f);
}

TEST(UpgradeLoader, TheRunDrainsFuelAtTheUpgradedInterval) {
    LevelWorld w;
    storeLevels(w.prefs(), 0, 0, 0, 2); // one unit a second
    w.load(levelScene(kRain, kTruck));
    int start = w.run().TotalFuel;
    // The extra 0.05 s keeps a tick due at 10 s inside the window. At the run's own 0.3 s about 33
    // units would go, far above the upper bound.
    w.world.simulate(10.05f);
    // The first tick may still use the run's own 0.3 s; every later one waits 1 s.
    EXPECT_GE(start - w.run().TotalFuel, 10);
    EXPECT_LE(start - w.run().TotalFuel, 11);
}

// The loader works in the order engine, speed, fuel, and a failure leaves what came before it
// applied and what follows untouched. Speed level 3 has no entry in a table of three, so the power
// becomes 1800 while the speed stays 74 and the interval 0.3.
TEST(UpgradeLoader, StopsAtTheFirstMissingTarget) {
    struct Case {
        const char* what;
        std::string scene;
        int engine, speed;
        float power, speedLimit;
    };
    // Truck and rain are present but no ItemManager, so engine and speed succeed and the fuel step
    // alone lacks its target.
    std::string noManager = R"({"objects": [{"id": "truck", "name": "Truck", "components": [)" +
                            std::string(kTruck) + "]}, " + kRain + "]}";
    for (const Case& c : {
             Case{"no ItemManager", noManager, 1, 1, 1800, 70},
             Case{"a speed level beyond the table", levelScene(kRain, kTruck), 1, 3, 1800, 74},
             Case{"a negative engine level", levelScene(kRain, kTruck), -1, 1, 1400, 74},
         }) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        LevelWorld w;
        // Fuel level 1 is valid and would give 0.75, so an interval still at 0.3 shows the loader
        // stopped earlier.
        storeLevels(w.prefs(), 0, c.engine, c.speed, 1);
        w.load(c.scene);
        w.world.step(1);
        Ref<VehicleController2017> truck = w.scene().findComponent<VehicleController2017>();
        EXPECT_FLOAT_EQ(truck->enginePower, c.power);
        EXPECT_FLOAT_EQ(truck->maxSpeed, c.speedLimit);
        // The scene without an ItemManager has no interval to check.
        if (auto run = w.scene().findComponent<ItemManager>()) {
            EXPECT_FLOAT_EQ(run->FualInterval, 0.3f);
        }
        EXPECT_EQ(log.count("Error in UpgradeLoader on 'Truck' (start)"), 1);
    }
}

// The real road: the spawner creates the chosen truck from its template as the level is
// built, and the truck's loader applies its upgrades before the first frame.
TEST(UpgradeLoader, ASpawnedTruckGetsItsUpgrades) {
    const std::filesystem::path assets = std::filesystem::path(HILLHAUL_TEST_DATA_DIR) / "upgrades";
    constexpr const char* kSpawner = R"({"id": "spawner", "name": "Spawner", "components": [
        {"type": "VehicleSpawner", "fields": {"vehicles": ["RedTruck", "UpgradedTruck"],
         "spawnPoint": {"object": "spawner"}}}]})";
    struct Case {
        const char* scene;
        float power, speedLimit, interval;
        bool rain;
    };
    // TruckID 1 picks the second name in the spawner's list. The expected values belong to that
    // truck's template in the test assets, not to kTruck's tables.
    for (Case c : {Case{"Level4", 2000, 55, 0.8f, true}, Case{"Garage", 1000, 50, 0.3f, false}}) {
        SCOPED_TRACE(c.scene);
        LevelWorld w{TestWorld(registerAllComponents(), assets)};
        storeLevels(w.prefs(), 1, 2, 0, 1);
        w.load(levelScene(kSpawner), c.scene);
        w.world.step(1);
        Ref<VehicleController2017> truck =
            w.object("UpgradedTruck").component<VehicleController2017>();
        EXPECT_FLOAT_EQ(truck->enginePower, c.power);
        EXPECT_FLOAT_EQ(truck->maxSpeed, c.speedLimit);
        EXPECT_FLOAT_EQ(w.run().FualInterval, c.interval);
        EXPECT_EQ(w.object("Rain").activeSelf(), c.rain);
    }
}

} // namespace
} // namespace hh::test
