// The start of a level: the chosen truck at the spawn point, the chosen content, the
// objective panel, and the count-up clock.
#include "level/LevelLoader.hpp"
#include "level/ShowObjective.hpp"
#include "level/TimerUp.hpp"
#include "platform/ui/Label.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"
#include "vehicle/TruckController.hpp"
#include "vehicle/VehicleController2017.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace hh::test {
namespace {

// Loads small JSON scenes and checks what a starting level puts in place for the player's stored
// choice, and how its panel and clock follow game time. A choice goes into the preferences before
// the load, because trucks and content are created while the scene loads; the level switch is
// checked after one step. The worlds that create trucks and content from files are given this
// folder, and the others need only the objects in their scene. The timed tests stop just before
// and just after the moment at which something must change.
const std::filesystem::path kAssets = std::filesystem::path(HILLHAUL_TEST_DATA_DIR) / "level";

TEST(VehicleSpawner, SpawnsTheChosenTruckAtTheSpawnPoint) {
    struct Case {
        int truckID;
        const char* spawned; // none: nothing
    };
    constexpr const char* kScene = R"({"objects": [
        {"id": "start", "name": "Start", "position": [10, 2, -4], "rotation": [0, 90, 0]},
        {"id": "spawner", "name": "Spawner", "components": [{"type": "VehicleSpawner", "fields": {
            "vehicles": ["RedTruck", "BlueTruck"], "spawnPoint": {"object": "start"}}}]}]})";
    // TruckID indexes the vehicles list: 0 and 1 pick a truck, while 2 is one past its end and -1
    // is below it, so both must fail without creating anything.
    for (Case c :
         {Case{0, "RedTruck"}, Case{1, "BlueTruck"}, Case{2, nullptr}, Case{-1, nullptr}}) {
        SCOPED_TRACE(c.truckID);
        LogCapture log;
        TestWorld world(registerAllComponents(), kAssets);
        ASSERT_TRUE(world.prefs().writeInt("TruckID", c.truckID));
        world.load(kScene, "Level3");
        Ref<SceneObject> truck = world.scene().findWithTag("Player");
        if (!c.spawned) {
            EXPECT_FALSE(truck);
            EXPECT_EQ(log.count("Error in VehicleSpawner on 'Spawner' (creation)"), 1);
            continue;
        }
        ASSERT_TRUE(truck);
        EXPECT_EQ(truck->name(), c.spawned);
        Vector3 p = truck->transform().position();
        EXPECT_NEAR(p.x, 10, 1e-4f);
        EXPECT_NEAR(p.y, 2, 1e-4f);
        EXPECT_NEAR(p.z, -4, 1e-4f);
        EXPECT_NEAR(truck->transform().eulerAngles().y, 90, 1e-3f);
        EXPECT_EQ(world.scene().findAllWithTag("Player").size(), 1u);
    }
}

TEST(LevelLoaderManager, CreatesTheNamedContentWhereItsTemplatePlacesIt) {
    struct Case {
        const char* name;
        bool made;
        int logLines;
    };
    // An empty name creates nothing and logs nothing. A name without a template and one that leads
    // out of the folder each log one line.
    for (Case c : {Case{"Course", true, 0}, Case{"", false, 0}, Case{"Nowhere", false, 1},
                   Case{"../scenes/MainMenu", false, 1}}) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        TestWorld world(registerAllComponents(), kAssets);
        ASSERT_TRUE(world.prefs().writeString("LevelTOActivate", c.name));
        world.load(R"({"objects": [{"id": "m", "name": "Loader",
            "components": [{"type": "LevelLoaderManager"}]}]})",
                   "Level2");
        Ref<SceneObject> course = world.scene().find("Course");
        EXPECT_EQ(static_cast<bool>(course), c.made);
        EXPECT_EQ(static_cast<int>(log.lines().size()), c.logLines);
        if (!course) continue;
        Vector3 p = course->transform().position();
        EXPECT_NEAR(p.x, 5, 1e-4f);
        EXPECT_NEAR(p.z, 7, 1e-4f);
        // 180 and -180 degrees are the same heading, so the sign is dropped before comparing.
        EXPECT_NEAR(std::abs(course->transform().eulerAngles().y), 180, 1e-3f);
        EXPECT_TRUE(world.scene().find("Coin"));
    }
}

TEST(LevelLoader, SwitchesOnTheChosenLevelOutsideGaragesAndMenus) {
    struct Case {
        const char* scene;
        int levelID;
        const char* shown; // none: nothing
    };
    // The parent stands at x = 100, so a level's world position differs from its own: 100 + 1 =
    // 101 for Free and 102 for First.
    constexpr const char* kScene = R"({"objects": [
        {"id": "content", "name": "Content", "position": [100, 0, 0]},
        {"id": "l0", "name": "Free", "parent": "content", "active": false, "position": [1, 0, 0]},
        {"id": "l1", "name": "First", "parent": "content", "active": false, "position": [2, 0, 0]},
        {"id": "loader", "name": "Loader", "components": [{"type": "LevelLoader", "fields": {
            "Levels": [{"object": "l0"}, {"object": "l1"}]}}]}]})";
    // LevelID indexes Levels. Scenes named Garage, GarageNight and MainMenu show nothing even with
    // a valid index, and index 9 of two levels shows nothing either.
    for (Case c : {Case{"Level1", 1, "First"}, Case{"FreeMode", 0, "Free"},
                   Case{"Garage", 1, nullptr}, Case{"GarageNight", 0, nullptr},
                   Case{"MainMenu", 1, nullptr}, Case{"Level9", 9, nullptr}}) {
        SCOPED_TRACE(c.scene);
        TestWorld world;
        ASSERT_TRUE(world.prefs().writeInt("LevelID", c.levelID));
        world.load(kScene, c.scene);
        world.step();
        struct Content {
            const char* name;
            int index;
            float x;
        };
        for (Content l : {Content{"Free", 1, 101}, Content{"First", 2, 102}}) {
            SceneObject& level = *world.scene().objects()[l.index];
            bool shown = c.shown && std::string(c.shown) == l.name;
            EXPECT_EQ(level.activeSelf(), shown) << l.name;
            // The shown level is taken out of its parent, and the check below makes sure that it
            // keeps its world position when that happens.
            EXPECT_EQ(level.parent() == nullptr, shown) << l.name;
            EXPECT_NEAR(level.transform().position().x, l.x, 1e-4f) << "kept in its place";
        }
    }
}

// The panel comes first, so the tests reach it as objects()[0], and it starts inactive.
constexpr const char* kObjective = R"({"objects": [
    {"id": "panel", "name": "Objective", "active": false},
    {"id": "show", "name": "Show", "components": [{"type": "ShowObjective", "fields": {
        "objectivePanal": {"object": "panel"}}}]}]})";

TEST(ShowObjective, ShowsAfterTwoSecondsAndFreezesUntilClosed) {
    TestWorld world;
    world.load(kObjective);
    SceneObject& panel = *world.scene().objects()[0];
    // 1.9 s is just short of the two seconds, and the 0.15 s below brings it to 2.05 s.
    world.simulate(1.9f);
    EXPECT_FALSE(panel.activeSelf());
    world.simulate(0.15f);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(world.engine().time().timeScale, 0);
    double frozenAt = world.engine().time().gameTime;
    world.simulate(5);
    EXPECT_EQ(world.engine().time().gameTime, frozenAt);

    world.scene().findComponent<ShowObjective>()->closeButton();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(world.engine().time().timeScale, 1);
}

TEST(ShowObjective, APauseBeforeItDelaysIt) {
    TestWorld world;
    world.load(kObjective);
    SceneObject& panel = *world.scene().objects()[0];
    world.simulate(1);
    world.engine().setTimeScale(0);
    world.simulate(3);
    world.engine().setTimeScale(1);
    // Only game time counts: 1 s before the pause and 0.9 s after it make 1.9 s, though 4.9 s have
    // been simulated.
    world.simulate(0.9f);
    EXPECT_FALSE(panel.activeSelf());
    world.simulate(0.15f);
    EXPECT_TRUE(panel.activeSelf());
}

TEST(TimerUp, CountsUpFromItsStart) {
    TestWorld world;
    world.load(R"({"objects": [
        {"id": "text", "name": "Text", "components": [{"type": "Label"}]},
        {"id": "t", "name": "Timer", "components": [{"type": "TimerUp", "fields": {
            "textField": {"object": "text"}}}]}]})");
    Label& text = *world.scene().objects()[0]->component<Label>();
    world.simulate(0.95f);
    EXPECT_EQ(text.text, "00:00") << "its first second";
    // The subtraction makes the total 61.7 s, which is 1 minute and 1 full second, well away from
    // the next change at 62 s.
    world.simulate(61.7f - 0.95f);
    EXPECT_EQ(text.text, "01:01");
    EXPECT_EQ(world.scene().findComponent<TimerUp>()->minutes, 1);
}

} // namespace
} // namespace hh::test
