// The replay of the last run, through the first level's finish menu: the autopilot drives to
// the finish, the menu shows the run's chart, the Replay button plays the run back with the chase
// camera on the truck, and the panel's Back button or the end of the recording bring the finish
// menu back.
#include "level/run/RunReplay.hpp"
#include "app/AutoDriver.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "support/TestWorld.hpp"
#include "support/objectNamed.hpp"
#include "support/readJson.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace hh::test {
namespace {

/// The object named `name`, shown or hidden.
SceneObject& object(Scene& scene, std::string_view name) {
    return objectNamed(scene, name);
}

TEST(RunReplay, TheReplayButtonPlaysTheRunAndTheFinishMenuComesBack) {
    auto made = std::make_unique<AutoDriver>();
    AutoDriver& driver = *made;
    TestWorld world(registerAllComponents(), HILLHAUL_ASSETS_DIR, std::move(made));
    driver.attach(world.engine());
    ASSERT_TRUE(world.engine().loadSceneNow("Level1").ok());
    auto menuShown = [&] { return object(world.scene(), "FinishMenu").activeSelf(); };
    for (int i = 0; i < 60 * 300 && !menuShown(); ++i)
        world.step();
    ASSERT_TRUE(menuShown());
    Scene& scene = world.scene();
    RunReplay& replay = *scene.findComponent<RunReplay>();
    const RunRecording& run = replay.recorder->recording();
    ASSERT_TRUE(replay.recorder->complete());
    // The finish menu shows the run's chart.
    const Image& chart = *object(scene, "RunChart").component<Image>();
    ASSERT_TRUE(chart.picture);
    EXPECT_EQ(chart.picture->width, 520);
    EXPECT_EQ(chart.picture->height, 300);
    EXPECT_EQ(chart.color, Color::white());
    SceneObject& truck = *scene.findWithTag("Player");
    SceneObject& camera = *scene.find("Main Camera");
    const Vector3 parked = truck.transform().position();

    object(scene, "ReplayButton").component<Button>()->click();
    world.step();
    EXPECT_TRUE(replay.playing());
    EXPECT_FALSE(menuShown());
    EXPECT_TRUE(object(scene, "ReplayPanel").activeSelf());
    EXPECT_FALSE(object(scene, "Clock").activeSelf()) << "the driving HUD makes way";
    EXPECT_TRUE(truck.component<RigidBody>()->isKinematic);
    EXPECT_LT(distance(truck.transform().position(), run.steps.front().root.position), 0.5f)
        << "back at the start";

    // The truck retraces the recording, the chase camera behind it (once its height, damped,
    // has come down from the finish).
    const Vector3 cameraAtStart = camera.transform().position();
    for (int i = 0; i < 600; ++i) {
        world.step();
        EXPECT_EQ(truck.transform().position(), run.rootAt(replay.replayTime()).position);
        if (i >= 120) {
            EXPECT_LT(distance(camera.transform().position(), truck.transform().position()), 16.0f);
        }
    }
    EXPECT_GT(distance(camera.transform().position(), cameraAtStart), 50.0f);
    EXPECT_EQ(object(scene, "ReplayText").component<Label>()->text.rfind("Replay  00:1", 0), 0u)
        << object(scene, "ReplayText").component<Label>()->text;

    // Back: the truck where it stood, the finish menu up again.
    object(scene, "ReplayBackButton").component<Button>()->click();
    world.step(3);
    EXPECT_FALSE(replay.playing());
    EXPECT_TRUE(menuShown());
    EXPECT_FALSE(object(scene, "ReplayPanel").activeSelf());
    EXPECT_TRUE(object(scene, "Clock").activeSelf());
    EXPECT_LT(distance(truck.transform().position(), parked), 0.01f);

    // Played to its end, the replay hands back by itself.
    object(scene, "ReplayButton").component<Button>()->click();
    const int frames = static_cast<int>(
        (run.steps.back().time - run.steps.front().time + RunReplay::kEndHold + 1) * 60);
    for (int i = 0; i < frames && replay.playing(); ++i)
        world.step();
    EXPECT_FALSE(replay.playing());
    EXPECT_TRUE(menuShown());
    world.step(3);
    EXPECT_LT(distance(truck.transform().position(), parked), 0.01f);
    EXPECT_EQ(world.engine().time().timeScale, 1.0f);
}

TEST(RunReplay, AfterRunningOutOfFuelTheReplayPlaysAtFullSpeedAndLeavesTheSlowMotion) {
    // The first level with a tank of 5.1 s: 16 units and the tick below empty.
    nlohmann::json level = assetJson("scenes/Level1.json");
    for (auto& o : level["objects"])
        for (auto& c : o["components"])
            if (c["type"] == "ItemManager") c["fields"]["TotalFuel"] = 16;
    auto made = std::make_unique<AutoDriver>();
    AutoDriver& driver = *made;
    TestWorld world(registerAllComponents(), HILLHAUL_ASSETS_DIR, std::move(made));
    driver.attach(world.engine());
    world.load(level.dump(), "Level1");
    auto menuShown = [&] { return object(world.scene(), "FailedMenu").activeSelf(); };
    for (int i = 0; i < 60 * 60 && !menuShown(); ++i)
        world.step();
    ASSERT_TRUE(menuShown());
    world.step(30); // the recording closes at the next physics step
    Scene& scene = world.scene();
    RunReplay& replay = *scene.findComponent<RunReplay>();
    ASSERT_TRUE(replay.recorder->complete());
    ASSERT_EQ(world.engine().time().timeScale, ItemManager::kFuelOutTimeScale);
    SceneObject& truck = *scene.findWithTag("Player");
    ASSERT_FALSE(truck.component<RigidBody>()->isKinematic);

    object(scene, "FailedReplayButton").component<Button>()->click();
    world.step();
    EXPECT_TRUE(replay.playing());
    EXPECT_EQ(world.engine().time().timeScale, 1.0f);
    const Vector3 parked = replay.recorder->recording().steps.back().root.position;
    for (int i = 0; i < 60 * 10 && replay.playing(); ++i)
        world.step();
    EXPECT_FALSE(replay.playing());
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(world.engine().time().timeScale, ItemManager::kFuelOutTimeScale);
    world.step(5);
    EXPECT_FALSE(truck.component<RigidBody>()->isKinematic) << "a truck that was free is again";
    EXPECT_LT(distance(truck.transform().position(), parked), 3.0f);
}

} // namespace
} // namespace hh::test
