// The game's sixteen levels, as the garage loads them: each is a whole level on fresh
// progress (a truck on its ground, a path, the level's menus, a loader for every level
// number), runs without an error line, and the autopilot clears it with the cheapest truck
// inside its par time, meeting its objective (the crate delivered, the trailer brought in).
#include "app/AutoDriver.hpp"
#include "app/registerAllComponents.hpp"
#include "level/Item.hpp"
#include "level/ItemManager.hpp"
#include "level/LevelLoader.hpp"
#include "platform/physics/HitchJoint.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/TerrainCollider.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "progress/ProgressKeys.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"
#include "support/fieldsOf.hpp"
#include "support/readJson.hpp"
#include "vehicle/TowHitch.hpp"
#include "vehicle/TruckController.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace hh::test {
namespace {

using Json = nlohmann::json;

struct LevelEntry {
    std::string name;
    float par = 0;
    std::string objective;
    std::string sky;
};

std::vector<LevelEntry> levelTable() {
    std::vector<LevelEntry> levels;
    const Json table = assetJson("levels.json");
    for (const Json& l : table["levels"])
        levels.push_back({l["name"], l["par"], l["objective"], l["sky"]});
    return levels;
}

/// Every line but what a running level says as it goes.
std::string errorLines(const LogCapture& log) {
    return log.textWithout(
        {"screen: ", "level: ", "scene: loading ", "Init Success", "Level Cleared Count"});
}

TEST(Levels, TheTableNamesFreeModeAndFifteenLevelsAndTheBuildListHoldsThemAfterTheMenu) {
    const std::vector<LevelEntry> levels = levelTable();
    ASSERT_EQ(levels.size(), 16u);
    std::vector<std::string> build = assetJson("scenes/build.json")["scenes"];
    ASSERT_GE(build.size(), 18u);
    EXPECT_EQ(build[0], "Splash");
    EXPECT_EQ(build[1], "MainMenu");
    for (std::size_t id = 0; id < levels.size(); ++id) {
        const std::string name = id == 0 ? "FreeMode" : "Level" + std::to_string(id);
        SCOPED_TRACE(name);
        EXPECT_EQ(levels[id].name, name);
        EXPECT_EQ(build[id + 2], name);
        EXPECT_EQ(levels[id].objective == "free", id == 0);
        if (id > 0) {
            EXPECT_GT(levels[id].par, 0);
        }
    }
}

TEST(Levels, EachLoadsWholeOnFreshProgressAndRuns600FramesWithoutAnErrorLine) {
    for (const LevelEntry& level : levelTable()) {
        SCOPED_TRACE(level.name);
        LogCapture log;
        TestWorld world;
        Status loaded = world.engine().loadSceneNow(level.name);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        world.step(600);
        Log::instance().flush();
        EXPECT_EQ(errorLines(log), "");

        Scene& scene = world.scene();
        // The ground is the level's own height map, not the flat fallback.
        Ref<TerrainCollider> ground = scene.findComponent<TerrainCollider>();
        ASSERT_TRUE(ground);
        const std::vector<float>& heights = ground->builtHeights();
        ASSERT_FALSE(heights.empty());
        auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
        EXPECT_GT(*hi - *lo, 3.0f);
        // The truck stands on it, on the road, 10 s after the start.
        Ref<SceneObject> truck = scene.findWithTag("Player");
        ASSERT_TRUE(truck);
        const Vector3 at = truck->transform().position();
        EXPECT_NEAR(at.y - ground->heightAt(at), 1.0f, 1.0f);
        // Every level number the menus can store shows this level's content.
        Ref<LevelLoader> loader = scene.findComponent<LevelLoader>();
        ASSERT_TRUE(loader);
        EXPECT_EQ(loader->Levels.size(), 16);
        // The spawner offers every truck of the garage, in its order.
        EXPECT_EQ(
            fieldsOf(assetJson("scenes/" + level.name + ".json"), "VehicleSpawner")["vehicles"],
            fieldsOf(assetJson("scenes/MainMenu.json"), "VehicleSelect")["vehicles"]);
    }
}

TEST(Levels, TheNightLevelSwitchesTheHeadlightsOnWithoutTheNightSettingAndNoOtherDoes) {
    for (const LevelEntry& level : levelTable()) {
        SCOPED_TRACE(level.name);
        TestWorld world;
        // The tipper has headlights; the night setting is not stored.
        ASSERT_TRUE(world.prefs().writeInt(keys::kTruckID, 1).ok());
        ASSERT_TRUE(world.engine().loadSceneNow(level.name).ok());
        world.step(10);
        Ref<SceneObject> truck = world.scene().findWithTag("Player");
        ASSERT_TRUE(truck);
        Ref<TruckController> controller = truck->component<TruckController>();
        ASSERT_TRUE(controller && controller->frontLight);
        EXPECT_EQ(controller->frontLight->activeSelf(), level.sky == "night");
    }
}

TEST(Levels, OnATowingLevelEveryTruckOfTheGarageHasOneTrailerHitchedBehindIt) {
    std::string towing;
    for (const LevelEntry& level : levelTable())
        if (level.objective == "trailer" && towing.empty()) towing = level.name;
    ASSERT_FALSE(towing.empty());
    const Json trucks = fieldsOf(assetJson("scenes/MainMenu.json"), "VehicleSelect")["vehicles"];
    for (std::size_t id = 0; id < trucks.size(); ++id) {
        SCOPED_TRACE(trucks[id].get<std::string>());
        LogCapture log;
        TestWorld world;
        ASSERT_TRUE(world.prefs().writeInt(keys::kTruckID, static_cast<int>(id)).ok());
        ASSERT_TRUE(world.engine().loadSceneNow(towing).ok());
        world.simulate(1.5f); // settled on its wheels, before the objective panel
        Log::instance().flush();
        EXPECT_EQ(errorLines(log), "");
        Ref<SceneObject> truck = world.scene().findWithTag("Player");
        ASSERT_TRUE(truck);
        const std::vector<Ref<HitchJoint>> hitches = world.scene().findComponents<HitchJoint>();
        ASSERT_EQ(hitches.size(), 1u) << "one trailer, the truck's own or the level's";
        EXPECT_EQ(hitches[0]->connectedBody.get(), truck->component<RigidBody>().get());
        EXPECT_TRUE(hitches[0]->isConnected());
        const Transform& t = truck->transform();
        const Vector3 behind = hitches[0]->transform().position() - t.position();
        EXPECT_LT(dot(behind, t.forward()), -4.0f) << "behind the truck";
        EXPECT_LT(std::abs(dot(behind, t.right())), 1.0f) << "in line with it";
    }
}

/// The seconds of the autopilot's closing line ("result: finished time 84.20 ..."), or -1.
float finishedTime(const std::string& line) {
    const std::string head = "result: finished time ";
    if (line.rfind(head, 0) != 0) return -1;
    return std::stof(line.substr(head.size()));
}

TEST(Levels, TheAutopilotClearsEachLevelWithTheCheapestTruckInsideItsParMeetingItsObjective) {
    for (const LevelEntry& level : levelTable()) {
        SCOPED_TRACE(level.name);
        auto made = std::make_unique<AutoDriver>();
        AutoDriver& driver = *made;
        TestWorld world(registerAllComponents(), HILLHAUL_ASSETS_DIR, std::move(made));
        driver.attach(world.engine());
        ASSERT_TRUE(world.prefs().writeInt(keys::kTruckID, 0).ok());
        ASSERT_TRUE(world.engine().loadSceneNow(level.name).ok());
        const bool free = level.objective == "free";
        // Free mode has no finish: a minute's drive that picks coins up and does not fail.
        const int frames = free ? 60 * 60 : 60 * 600;
        bool delivered = false;
        for (int frame = 0; frame < frames && !driver.done(); ++frame) {
            world.step();
            if (level.objective == "cargo")
                if (Ref<Item> crate = world.scene().findComponent<Item>())
                    delivered = delivered || crate->taken;
        }
        if (free) {
            EXPECT_FALSE(driver.done()) << driver.resultLine();
            Ref<ItemManager> run = world.scene().findComponent<ItemManager>();
            ASSERT_TRUE(run);
            EXPECT_GE(run->pickedUp(), 5 * 25) << "five coins or more on the way";
            continue;
        }
        const float time = finishedTime(driver.resultLine());
        EXPECT_GT(time, 0) << driver.resultLine();
        EXPECT_LT(time, level.par) << driver.resultLine();
        if (level.objective == "cargo") {
            EXPECT_TRUE(delivered) << "the crate reached the drop-off";
        }
        if (level.objective == "trailer") {
            Ref<TowHitch> tow = world.scene().findComponent<TowHitch>();
            ASSERT_TRUE(tow && tow->towed);
            Ref<HitchJoint> hitch = tow->towed->component<HitchJoint>();
            ASSERT_TRUE(hitch);
            EXPECT_TRUE(hitch->isConnected()) << "still hitched";
            Ref<SceneObject> finish = world.scene().find("Finish");
            ASSERT_TRUE(finish);
            EXPECT_LT(distance(tow->towed->transform().position(), finish->transform().position()),
                      25.0f)
                << "the trailer came in with the truck";
        }
    }
}

} // namespace
} // namespace hh::test
