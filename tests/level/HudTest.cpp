// The HUD's gauges and the medal in the game's own scenes: the speedometer reads the truck's
// speed in the unit the settings chose, the progress runs from 0 at the start to 1 at the
// finish, and a finish earns stars by its time against the par, kept and shown on the level
// list with the best time to a tenth of a second.
#include "app/AutoDriver.hpp"
#include "app/registerAllComponents.hpp"
#include "level/CourseProgress.hpp"
#include "level/ItemManager.hpp"
#include "level/LevelMedal.hpp"
#include "level/Speedometer.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Toggle.hpp"
#include "progress/LevelRecord.hpp"
#include "progress/ProgressKeys.hpp"
#include "progress/StarRow.hpp"
#include "support/AutoLevel.hpp"
#include "support/TestWorld.hpp"
#include "support/objectNamed.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hh::test {
namespace {

std::string labelText(Scene& scene, std::string_view name) {
    return objectNamed(scene, name).component<Label>()->text;
}

bool gold(Scene& scene, const std::string& name) {
    const Color c = objectNamed(scene, name).component<Image>()->color;
    return c.r == kStarEarned.r && c.g == kStarEarned.g && c.b == kStarEarned.b;
}

/// A level driven by the autopilot, on progress that names it and the speed unit.
AutoLevel levelOnProgress(const std::string& level, int levelId, bool kmh = false) {
    return AutoLevel(level, [&](TestWorld& world) {
        EXPECT_TRUE(world.prefs().writeInt(keys::kLevelID, levelId).ok());
        EXPECT_TRUE(world.prefs().writeInt(keys::kHhSpeedKmh, kmh ? keys::kYes : 0).ok());
    });
}

TEST(Hud, TheSpeedReadsInWholeMilesOrKilometresPerHour) {
    struct Case {
        float metresPerSecond;
        const char* mph;
        const char* kmh;
    };
    const Case cases[] = {
        {0, "0 mph", "0 km/h"},          {10, "22 mph", "36 km/h"},
        {13.4112f, "30 mph", "48 km/h"}, {27.7778f, "62 mph", "100 km/h"},
        {-5, "11 mph", "18 km/h"},       {NAN, "0 mph", "0 km/h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metresPerSecond);
        EXPECT_EQ(Speedometer::reading(c.metresPerSecond, false), c.mph);
        EXPECT_EQ(Speedometer::reading(c.metresPerSecond, true), c.kmh);
    }
}

TEST(Hud, TheSpeedometerShowsTheTrucksSpeedInTheChosenUnit) {
    for (bool kmh : {false, true}) {
        SCOPED_TRACE(kmh ? "km/h" : "mph");
        AutoLevel run = levelOnProgress("Level1", 1, kmh);
        run.drive(20);
        const float speed =
            run.scene().findWithTag("Player")->component<RigidBody>()->velocity().length();
        ASSERT_GT(speed, 5.0f) << "driving";
        EXPECT_EQ(labelText(run.scene(), "Speedometer"), Speedometer::reading(speed, kmh));
        const std::string unit = kmh ? " km/h" : " mph";
        EXPECT_NE(labelText(run.scene(), "Speedometer").find(unit), std::string::npos);
    }
}

TEST(Hud, TheSettingsToggleChoosesKilometresPerHour) {
    TestWorld world;
    ASSERT_TRUE(world.engine().loadSceneNow("MainMenu").ok());
    world.step(2);
    objectNamed(world.scene(), "SettingsMenu").setActive(true); // as the Settings button does
    world.step();
    Toggle& toggle = *objectNamed(world.scene(), "SpeedKmhToggle").component<Toggle>();
    EXPECT_FALSE(toggle.isOn()) << "miles per hour unless chosen";
    toggle.click();
    world.step(2);
    EXPECT_EQ(world.prefs().readInt(keys::kHhSpeedKmh), keys::kYes);
    toggle.click();
    world.step(2);
    EXPECT_EQ(world.prefs().readInt(keys::kHhSpeedKmh), keys::kNo);
}

TEST(Hud, ProgressRunsFromNoughtAtTheStartToOneAtTheFinishAndTheMedalIsKept) {
    AutoLevel run = levelOnProgress("Level1", 1);
    run.world->step(2); // past the chase camera's reload of a level on fresh progress
    CourseProgress* progress = run.scene().findComponent<CourseProgress>().get();
    ASSERT_TRUE(progress);
    run.world->step();
    EXPECT_LT(progress->progress(), 0.02f);
    EXPECT_GT(progress->metresToGo(), 550.0f);
    float last = 0, steps = 0, dips = 0;
    while (!run.driver->done() && steps < 60 * 200) {
        run.drive(1);
        ++steps;
        if (progress->progress() < last - 0.01f) ++dips;
        last = progress->progress();
    }
    ItemManager& manager = *run.scene().findComponent<ItemManager>();
    ASSERT_EQ(manager.outcome(), LevelOutcome::Finished) << run.driver->resultLine();
    EXPECT_EQ(dips, 0) << "it never goes back while the truck drives on";
    EXPECT_GT(progress->progress(), 0.97f);
    EXPECT_LT(progress->metresToGo(), 15.0f);
    EXPECT_EQ(labelText(run.scene(), "CourseProgressText"),
              CourseProgress::distanceWords(progress->metresToGo()));

    // Inside the par: three stars on the finish menu, and the record kept.
    run.drive(2);
    EXPECT_EQ(run.scene().findComponent<LevelMedal>()->earned(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(gold(run.scene(), "FinishStar" + std::to_string(k))) << k;
    const LevelRecord record = LevelRecord::read(run.world->prefs(), 1);
    EXPECT_EQ(record.stars, 3);
    EXPECT_EQ(record.tenths, tenthsOf(manager.outcomeTime()));

    // The level list shows it on the first level's button, and nothing on the second's.
    ASSERT_TRUE(run.world->engine().loadSceneNow("MainMenu").ok());
    run.world->step(2);
    Scene& menu = run.scene();
    objectNamed(menu, "LevelSelection").setActive(true); // as the Levels button does
    run.world->step();
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(gold(menu, "Level1Star" + std::to_string(k))) << k;
        EXPECT_FALSE(gold(menu, "Level2Star" + std::to_string(k))) << k;
    }
    EXPECT_EQ(labelText(menu, "Level1BestTime"), tenthsText(record.tenths));
    EXPECT_EQ(labelText(menu, "Level1BestTime").size(), 7u) << "MM:SS.t";
    EXPECT_EQ(labelText(menu, "Level2BestTime"), "");
}

TEST(Hud, DistancesToGoInMetresThenKilometres) {
    EXPECT_EQ(CourseProgress::distanceWords(0), "0 m to go");
    EXPECT_EQ(CourseProgress::distanceWords(420.4f), "420 m to go");
    EXPECT_EQ(CourseProgress::distanceWords(999.4f), "999 m to go");
    EXPECT_EQ(CourseProgress::distanceWords(999.6f), "1.0 km to go");
    EXPECT_EQ(CourseProgress::distanceWords(2130), "2.1 km to go");
    EXPECT_EQ(CourseProgress::distanceWords(-4), "0 m to go");
}

TEST(Hud, FreeModeHasASpeedometerButNoProgressNorMedal) {
    AutoLevel run = levelOnProgress("FreeMode", 0);
    run.drive(5);
    EXPECT_TRUE(objectNamed(run.scene(), "Speedometer").activeInHierarchy());
    EXPECT_FALSE(run.scene().findComponent<CourseProgress>());
    EXPECT_FALSE(run.scene().findComponent<LevelMedal>());
}

} // namespace
} // namespace hh::test
