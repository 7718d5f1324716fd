// The garage's line-up on the levels there are: every numbered level of the build list is
// driven by the autopilot to its finish with the cheapest truck and with the dearest, and
// the dearest gets there sooner. The levels and the prices are read from the scenes, so the
// test follows them as levels are added.
#include "progress/ProgressKeys.hpp"
#include "road/GameRun.hpp"
#include "support/TempFolder.hpp"
#include "support/fieldsOf.hpp"
#include "support/readJson.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

namespace hh::test {
namespace {

const std::filesystem::path kScenes = std::filesystem::path(HILLHAUL_ASSETS_DIR) / "scenes";

/// The fields of the menu's VehicleSelect (empty when there is none).
nlohmann::json garage() {
    nlohmann::json fields = fieldsOf(readJson(kScenes / "MainMenu.json"), "VehicleSelect");
    if (fields.is_null())
        return {{"Values", nlohmann::json::array()}, {"vehicles", nlohmann::json::array()}};
    return fields;
}

/// The garage's prices, by truck number.
std::vector<int> truckPrices() {
    return garage()["Values"].get<std::vector<int>>();
}

/// The numbered levels of the build list, with their numbers.
std::vector<std::pair<std::string, int>> builtLevels() {
    std::vector<std::pair<std::string, int>> levels;
    const std::regex numbered("Level([0-9]+)");
    const nlohmann::json build = readJson(kScenes / "build.json");
    for (const std::string name : build["scenes"]) {
        std::smatch m;
        if (std::regex_match(name, m, numbered)) levels.emplace_back(name, std::stoi(m[1]));
    }
    return levels;
}

/// The run time of the autopilot's drive of `level` with truck `truck`; -1 unfinished.
double driveTime(const std::string& scene, int level, int truck) {
    TempFolder data;
    {
        PreferenceStore s = savedProgress(data.path());
        EXPECT_TRUE(s.writeInt(keys::kTruckID, truck).ok());
        for (std::string_view key : {keys::kLevelID, keys::kCurrentLevelID})
            EXPECT_TRUE(s.writeInt(key, level).ok());
    }
    GameRun run = runGame("--headless --scene " + scene + " --autodrive", data.path());
    EXPECT_EQ(run.code, 0) << run.output;
    std::smatch m;
    const std::regex finished("result: finished time ([0-9.]+)");
    if (!std::regex_search(run.output, m, finished)) {
        ADD_FAILURE() << scene << " with truck " << truck << " did not finish:\n" << run.output;
        return -1;
    }
    return std::stod(m[1]);
}

/// The garage's trucks, by truck number.
std::vector<std::string> truckNames() {
    return garage()["vehicles"].get<std::vector<std::string>>();
}

struct TruckMake {
    double mass = 0, power = 0, grip = 0;
    bool headlamps = false;
    std::size_t paints = 0;
};

/// What a truck template is made of: the body's mass, the drive's power, the tyres' grip,
/// its headlamp lenses and its palette.
TruckMake makeOf(const std::string& name) {
    TruckMake m;
    const auto t =
        readJson(std::filesystem::path(HILLHAUL_ASSETS_DIR) / "templates" / (name + ".json"));
    for (const auto& c : t["objects"][0]["components"]) {
        const auto& f = c.value("fields", nlohmann::json::object());
        if (c["type"] == "RigidBody") m.mass = f["mass"];
        if (c["type"] == "VehicleController2017") m.power = f["enginePower"];
        if (c["type"] == "TruckController") m.power = f["motorPower"];
        if (c["type"] == "ColorLoader") m.paints = f["Colors"].size();
    }
    for (const auto& o : t["objects"])
        for (const auto& c : o["components"]) {
            const auto& f = c.value("fields", nlohmann::json::object());
            if (c["type"] == "Wheel" && m.grip == 0) m.grip = f["forwardExtremumValue"];
            if (c["type"] == "MeshRenderer" && f["mesh"] == "models/Headlight.glb")
                m.headlamps = true;
        }
    return m;
}

TEST(TruckLineUp, EachTruckHasItsOwnWeightPowerAndGripHeadlampsAndEightPaints) {
    const std::vector<std::string> names = truckNames();
    ASSERT_GE(names.size(), 4u);
    std::vector<TruckMake> makes;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        makes.push_back(makeOf(name));
        EXPECT_TRUE(makes.back().headlamps);
        EXPECT_EQ(makes.back().paints, 8u);
        EXPECT_GT(makes.back().mass * makes.back().power * makes.back().grip, 0);
    }
    for (std::size_t i = 0; i < makes.size(); ++i)
        for (std::size_t j = i + 1; j < makes.size(); ++j) {
            SCOPED_TRACE(names[i] + " and " + names[j]);
            EXPECT_NE(makes[i].mass, makes[j].mass);
            EXPECT_NE(makes[i].power, makes[j].power);
            EXPECT_NE(makes[i].grip, makes[j].grip);
        }
}

/// The last value a `--watch NAME` printed, or NaN.
double watched(const std::string& output, const std::string& name) {
    double value = std::nan("");
    const std::regex line("frame [0-9]+ t=[0-9.]+ " +
                          std::regex_replace(name, std::regex("\\."), "\\.") + " = ([-0-9.e]+)\n");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line);
         it != std::sregex_iterator(); ++it)
        value = std::stod((*it)[1]);
    return value;
}

TEST(TruckLineUp, EveryTruckWithUpgradeTablesDrivesTheLevelWithTheLevelsBought) {
    const std::vector<std::string> names = truckNames();
    int checked = 0;
    for (int truck = 0; truck < static_cast<int>(names.size()); ++truck) {
        SCOPED_TRACE(names[truck]);
        const auto t = readJson(std::filesystem::path(HILLHAUL_ASSETS_DIR) / "templates" /
                                (names[truck] + ".json"));
        nlohmann::json tables;
        for (const auto& c : t["objects"][0]["components"])
            if (c["type"] == "UpgradeLoader") tables = c["fields"];
        if (tables.is_null()) continue;
        ++checked;
        TempFolder data;
        {
            PreferenceStore s = savedProgress(data.path());
            ASSERT_TRUE(s.writeInt(keys::kTruckID, truck).ok());
            ASSERT_TRUE(s.writeInt(familyKey(keys::kEngine, truck), 3).ok());
            ASSERT_TRUE(s.writeInt(familyKey(keys::kSpeed, truck), 7).ok());
            ASSERT_TRUE(s.writeInt(familyKey(keys::kFuel, truck), 10).ok());
        }
        // The loader writes the controller the truck has.
        bool second = false;
        for (const auto& c : t["objects"][0]["components"])
            second = second || c["type"] == "TruckController";
        const std::string power =
            second ? "TruckController.motorPower" : "VehicleController2017.enginePower";
        const std::string limit =
            second ? "TruckController.MaxSpeed" : "VehicleController2017.maxSpeed";
        const GameRun run = runGame("--headless --scene Level1 --frames 3 --watch " + power +
                                        " --watch " + limit + " --watch ItemManager.FualInterval",
                                    data.path());
        ASSERT_EQ(run.code, 0) << run.output;
        EXPECT_FLOAT_EQ(watched(run.output, power), tables["enginePower"][3].get<double>());
        EXPECT_FLOAT_EQ(watched(run.output, limit), tables["maxSpeed"][7].get<double>());
        EXPECT_NEAR(watched(run.output, "ItemManager.FualInterval"),
                    tables["fuelUpgrade"][10].get<double>(), 1e-6);
    }
    EXPECT_EQ(checked, static_cast<int>(names.size())) << "every truck has its tables";
}

TEST(TruckLineUp, TheCheapestTruckFinishesEveryLevelAndTheDearestSooner) {
    const std::vector<int> prices = truckPrices();
    ASSERT_GE(prices.size(), 4u);
    const auto cheapest = std::min_element(prices.begin(), prices.end()) - prices.begin();
    const auto dearest = std::max_element(prices.begin(), prices.end()) - prices.begin();
    EXPECT_EQ(prices[cheapest], 0) << "the cheapest truck is the free one";
    const auto levels = builtLevels();
    ASSERT_FALSE(levels.empty());
    for (const auto& [scene, number] : levels) {
        SCOPED_TRACE(scene);
        const double slow = driveTime(scene, number, static_cast<int>(cheapest));
        const double fast = driveTime(scene, number, static_cast<int>(dearest));
        ASSERT_GT(slow, 0);
        ASSERT_GT(fast, 0);
        // Sooner by a margin a player sees, not by a fraction of a second.
        EXPECT_LT(fast, slow * 0.97);
    }
}

} // namespace
} // namespace hh::test
