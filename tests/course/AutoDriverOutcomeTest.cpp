// The autopilot on the course changed: its closing line for each way a level ends (as it is,
// with fuel that lasts 5 s, with the road turned off the edge of a ground without walls), and
// its back-up when a wall stops it.
#include "app/AutoDriver.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "progress/ProgressKeys.hpp"
#include "support/TestWorld.hpp"
#include "support/readJson.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

namespace hh::test {
namespace {

using Json = nlohmann::json;

Json& object(Json& scene, const std::string& id) {
    for (Json& o : scene["objects"])
        if (o["id"] == id) return o;
    throw std::runtime_error("no object " + id);
}

/// A tank of 5.1 s: 16 units and the tick below empty, 0.3 s each. The truck's upgrade table
/// sets the interval when the level starts, so the tank is made smaller instead.
void shortOfFuel(Json& scene) {
    for (Json& c : object(scene, "hud")["components"])
        if (c["type"] == "ItemManager") c["fields"]["TotalFuel"] = 16;
}

/// Every waypoint after the first moved onto a line due west, off the ground's edge, and
/// the walls inside the edge and the fail zones before them taken away.
void offTheEdge(Json& scene) {
    Json& objects = scene["objects"];
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [](const Json& o) {
                                     const std::string name = o["name"];
                                     return name.rfind("EdgeWall", 0) == 0 ||
                                            name.rfind("LeftCourse", 0) == 0;
                                 }),
                  objects.end());
    Json start = object(scene, "wp00")["position"];
    for (int i = 1; i < 30; ++i) {
        char id[8];
        std::snprintf(id, sizeof id, "wp%02d", i);
        object(scene, id)["position"] = {start[0].get<float>() - 10.0f * i, start[1], start[2]};
    }
}

TEST(AutoDriverOutcome, TheClosingLineSaysHowTheLevelEnded) {
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        const char* says;
    };
    const Case cases[] = {
        {"as it is", [](Json&) {}, "result: finished time "},
        {"fuel for 5.1 s", shortOfFuel, "result: mission-failed time 5.10"},
        {"off the edge", offTheEdge, "result: fell time "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto made = std::make_unique<AutoDriver>();
        AutoDriver& driver = *made;
        TestWorld world(registerAllComponents(), HILLHAUL_ASSETS_DIR, std::move(made));
        driver.attach(world.engine());
        Json scene = assetJson("scenes/TestCourse.json");
        c.change(scene);
        world.load(scene.dump(), "TestCourse");
        for (int frame = 0; frame < 60 * 150 && !driver.done(); ++frame)
            world.step();
        EXPECT_TRUE(driver.done());
        EXPECT_EQ(driver.resultLine().rfind(c.says, 0), 0u) << driver.resultLine();
    }
}

/// A wall across the road 40 m after the spawn.
void wallAcross(Json& scene) {
    Json at = object(scene, "wp04")["position"];
    scene["objects"].push_back(
        {{"id", "wall"},
         {"name", "Wall"},
         {"position", {at[0], at[1].get<float>() + 1.5f, at[2]}},
         {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {40, 3, 1}}}}}}}});
}

TEST(AutoDriverOutcome, StoppedByAWallEachTruckBacksUpAndTriesAgain) {
    for (int truck : {0, 1}) {
        SCOPED_TRACE(truck);
        auto made = std::make_unique<AutoDriver>();
        AutoDriver& driver = *made;
        TestWorld world(registerAllComponents(), HILLHAUL_ASSETS_DIR, std::move(made));
        driver.attach(world.engine());
        ASSERT_TRUE(world.prefs().writeInt(keys::kTruckID, truck).ok());
        Json scene = assetJson("scenes/TestCourse.json");
        wallAcross(scene);
        world.load(scene.dump(), "TestCourse");
        const Vector3 wall = world.scene().find("Wall")->transform().position();
        float closest = 1e9f, backedTo = 0;
        for (int frame = 0; frame < 60 * 30 && driver.retries() < 2; ++frame) {
            world.step();
            Ref<SceneObject> player = world.scene().findWithTag("Player");
            if (!player) continue;
            float d = distance(player->transform().position(), wall);
            if (driver.retries() == 0) closest = std::min(closest, d);
            if (driver.retries() == 1) backedTo = std::max(backedTo, d);
        }
        EXPECT_GE(driver.retries(), 1) << "it noticed it was stuck";
        EXPECT_GT(backedTo, closest + 3) << "and backed away from the wall";
    }
}

} // namespace
} // namespace hh::test
