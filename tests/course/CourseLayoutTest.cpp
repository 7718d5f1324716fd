// The test course's ground and layout, driven by the autopilot on a plain truck that turns
// the keyboard's axes straight into wheel torques: the path stays on the ground, the hill is
// as steep as it says, and the autopilot follows the road from the spawn to the finish.
#include "level/DrivePath.hpp"
#include "platform/app/AutoDriver.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/TerrainCollider.hpp"
#include "platform/physics/Wheel.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace hh::test {
namespace {

constexpr float kSteepestHillDegrees = 15;

/// Axes to torques, on the test truck's six wheels: no gears, no lights, nothing else.
class KeyDriven : public Component {
public:
    static constexpr std::string_view kType = "KeyDriven";
    void onPhysicsStep() override {
        float v = engine().axes().get("Vertical"), h = engine().axes().get("Horizontal");
        bool brake = engine().keyboard().held(Key::Space);
        auto wheels = object().componentsInChildren<Wheel>();
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            if (i >= 2) wheels[i]->motorTorque = brake ? 0 : 1400 * v;
            if (i < 2) wheels[i]->steerAngle = 25 * h;
            wheels[i]->brakeTorque = brake ? 2500 : 0;
        }
    }
};

ComponentRegistry registryWithKeyDriven() {
    ComponentRegistry r = registerAllComponents();
    r.add<KeyDriven>();
    return r;
}

struct Course : ::testing::Test {
    AutoDriver* driver = nullptr;
    std::unique_ptr<TestWorld> world;

    void SetUp() override {
        auto made = std::make_unique<AutoDriver>();
        driver = made.get();
        world = std::make_unique<TestWorld>(registryWithKeyDriven(), HILLHAUL_ASSETS_DIR,
                                            std::move(made));
        driver->attach(world->engine());
        ASSERT_TRUE(world->engine().loadSceneNow("TestCourse").ok());
    }
    Ref<DrivePath> path() { return world->scene().findComponent<DrivePath>(); }
    Ref<TerrainCollider> ground() { return world->scene().findComponent<TerrainCollider>(); }
    SceneObject& spawnTestTruck() {
        Ref<SceneObject> spawn = world->scene().find("SpawnPoint");
        Ref<SceneObject> truck = world->engine().instantiate(
            "TestTruck", spawn->transform().position(), spawn->transform().rotation());
        truck->addComponent<KeyDriven>();
        return *truck;
    }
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

TEST_F(Course, TheAutopilotDrivesAPlainTruckAlongTheRoadToItsEnd) {
    SceneObject& truck = spawnTestTruck();
    std::vector<Vector3> points = path()->points();
    PathLine line(points);
    float worstOff = 0;
    float seconds = 0;
    while (seconds < 200 && driver->progress() < line.length() - 15) {
        world->step(30);
        seconds += 0.5f;
        Vector3 p = truck.transform().position();
        Vector3 near = line.at(line.project(p, 0, line.length()));
        worstOff = std::max(worstOff, std::hypot(p.x - near.x, p.z - near.z));
    }
    EXPECT_GE(driver->progress(), line.length() - 15) << "after " << seconds << " s";
    EXPECT_LT(seconds, 120);
    EXPECT_LT(worstOff, 5) << "it stays on the road";
    EXPECT_GT(truck.transform().up().y, 0.8f) << "on its wheels";
}

} // namespace
} // namespace hh::test
