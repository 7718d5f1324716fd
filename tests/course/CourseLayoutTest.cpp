// The test course: its ground and layout (the path on the ground, the hill as steep as it
// says), each truck over the steepest hill under the autopilot, and a parked truck's run
// that ends when its fuel does.
#include "app/AutoDriver.hpp"
#include "level/DrivePath.hpp"
#include "level/ItemManager.hpp"
#include "level/ShowObjective.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/TerrainCollider.hpp"
#include "platform/physics/Wheel.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "progress/ProgressKeys.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hh::test {
namespace {

constexpr float kSteepestHillDegrees = 15;

/// The course loaded on the headless twins with the autopilot as the input, the truck of
/// `truckId` spawned by the level.
struct Course : ::testing::Test {
    AutoDriver* driver = nullptr;
    std::unique_ptr<TestWorld> world;

    void start(int truckId = 0, bool autopilot = true) {
        std::unique_ptr<AutoDriver> made;
        world.reset();
        driver = nullptr;
        if (autopilot) {
            made = std::make_unique<AutoDriver>();
            driver = made.get();
        }
        world = std::make_unique<TestWorld>(registerAllComponents(), HILLHAUL_ASSETS_DIR,
                                            std::move(made));
        if (driver) driver->attach(world->engine());
        ASSERT_TRUE(world->prefs().writeInt(keys::kTruckID, truckId).ok());
        ASSERT_TRUE(world->engine().loadSceneNow("TestCourse").ok());
    }
    void SetUp() override { start(); }
    Ref<DrivePath> path() { return world->scene().findComponent<DrivePath>(); }
    Ref<TerrainCollider> ground() { return world->scene().findComponent<TerrainCollider>(); }
    Ref<ItemManager> run() { return world->scene().findComponent<ItemManager>(); }
};

TEST_F(Course, ThePathRunsOnTheGroundAndItsSteepestHillIsFifteenDegrees) {
    world->step();
    std::vector<Vector3> points = path()->points();
    ASSERT_GT(points.size(), 60u);
    float length = 0, steepest = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        Vector3 d = points[i] - points[i - 1];
        float run = std::hypot(d.x, d.z);
        length += run;
        steepest = std::max(steepest, std::atan2(d.y, run) * 180 / std::numbers::pi_v<float>);
    }
    EXPECT_GT(length, 600);
    EXPECT_LT(length, 900);
    EXPECT_NEAR(steepest, kSteepestHillDegrees, 0.5f);
    for (Vector3 p : points)
        EXPECT_NEAR(ground()->heightAt(p), p.y, 0.05f) << p.x << ", " << p.z;
    // Every pickup, zone and the finish sit on the road, over the ground.
    for (const char* name : {"Coin0", "Fuel0", "Fuel1", "Fuel2", "Swamp", "DropOff", "Finish"}) {
        SCOPED_TRACE(name);
        Ref<SceneObject> o = world->scene().find(name);
        ASSERT_TRUE(o);
        Vector3 p = o->transform().position();
        EXPECT_GT(p.y, ground()->heightAt(p));
        EXPECT_LT(p.y, ground()->heightAt(p) + 3);
    }
}

/// Where the steepest hill of the path ends, in metres along it: the first point after
/// the first 10-degree stretch where the path levels out.
float hillTop(const std::vector<Vector3>& points) {
    float s = 0;
    bool climbing = false;
    for (std::size_t i = 1; i < points.size(); ++i) {
        Vector3 d = points[i] - points[i - 1];
        float run = std::hypot(d.x, d.z);
        float degrees = std::atan2(d.y, run) * 180 / std::numbers::pi_v<float>;
        if (degrees > 10) climbing = true;
        if (climbing && degrees < 1) return s;
        s += run;
    }
    return s;
}

class CourseTruck : public Course, public ::testing::WithParamInterface<int> {
    void SetUp() override { start(GetParam()); }
};

TEST_P(CourseTruck, ClimbsTheSteepestHillWithoutBackingUp) {
    float top = hillTop(path()->points());
    ASSERT_GT(top, 300);
    float steepest = 0, seconds = 0;
    float hitch = 0, worstStretch = 0; // a towed trailer's distance from the truck
    while (driver->progress() < top + 10 && seconds < 90) {
        world->step(6);
        seconds += 0.1f;
        Ref<SceneObject> truck = world->scene().findWithTag("Player");
        if (!truck) continue;
        steepest =
            std::max(steepest, std::asin(std::clamp(truck->transform().forward().y, -1.0f, 1.0f)) *
                                   180 / std::numbers::pi_v<float>);
        if (Ref<SceneObject> trailer = world->scene().find("FlatTrailer")) {
            float d = distance(trailer->transform().position(), truck->transform().position());
            if (hitch == 0) hitch = d;
            worstStretch = std::max(worstStretch, std::abs(d - hitch));
        }
    }
    EXPECT_GE(driver->progress(), top + 10) << "after " << seconds << " s";
    EXPECT_EQ(driver->retries(), 0);
    EXPECT_GT(steepest, kSteepestHillDegrees - 3) << "it was on the hill";
    EXPECT_EQ(run()->outcome(), LevelOutcome::None) << "still running, fuel and all";
    EXPECT_LT(worstStretch, 0.6f) << "a trailer stays on its hitch";
}

// The hauler, the tipper, and the hauler towing a trailer.
INSTANTIATE_TEST_SUITE_P(EveryTruck, CourseTruck, ::testing::Values(0, 1, 2));

TEST_F(Course, AParkedTruckRunsOutOfFuelAfterAbout30Seconds) {
    start(0, false);
    // The objective panel freezes the game 2 s in; close it as its button would.
    world->simulate(3);
    Ref<ShowObjective> objective = world->scene().findComponent<ShowObjective>();
    ASSERT_TRUE(objective);
    ASSERT_TRUE(objective->objectivePanal->activeSelf());
    objective->closeButton();
    world->simulate(40);
    ASSERT_EQ(run()->outcome(), LevelOutcome::MissionFailed);
    EXPECT_NEAR(run()->outcomeTime(), 30.3f, 0.1f);
    EXPECT_FLOAT_EQ(world->engine().time().timeScale, 0.4343f);
}

} // namespace
} // namespace hh::test
