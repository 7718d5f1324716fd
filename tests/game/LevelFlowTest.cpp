// A level run in the game's own scenes, from its start to its end: the objective shows
// before the truck can be driven and the clock and fuel start when it is closed; on a cargo
// level the finish counts only after the delivery; every failure says its cause with the
// run's own figures, and the clock stops at the outcome.
#include "app/AutoDriver.hpp"
#include "app/registerAllComponents.hpp"
#include "level/ClockText.hpp"
#include "level/ItemManager.hpp"
#include "level/ShowObjective.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Label.hpp"
#include "progress/ProgressKeys.hpp"
#include "support/AutoLevel.hpp"
#include "support/TestWorld.hpp"
#include "support/objectNamed.hpp"
#include "vehicle/VehicleController2017.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>

namespace hh::test {
namespace {

std::string labelText(Scene& scene, std::string_view name) {
    return objectNamed(scene, name).component<Label>()->text;
}

bool shown(Scene& scene, std::string_view name) {
    return objectNamed(scene, name).activeInHierarchy();
}

/// Steps until the objective panel shows (at most 5 s); true when it did.
bool untilObjective(TestWorld& world) {
    for (int frame = 0; frame < 300; ++frame) {
        if (shown(world.scene(), "ObjectivePanel")) return true;
        world.step();
    }
    return false;
}

TEST(LevelFlow, TheObjectiveShowsBeforeTheTruckCanBeDrivenAndClosingItStartsTheClockAndFuel) {
    TestWorld world;
    ASSERT_TRUE(world.engine().loadSceneNow("Level6").ok());
    auto truck = [&] {
        return world.scene().findWithTag("Player")->component<VehicleController2017>();
    };
    world.step(2); // past the chase camera's reload of a level on fresh progress
    ASSERT_TRUE(truck());
    EXPECT_FALSE(truck()->canControl) << "held until the objective is read";
    ASSERT_TRUE(untilObjective(world));
    Scene& scene = world.scene();
    ItemManager& run = *scene.findComponent<ItemManager>();
    EXPECT_GE(world.engine().time().gameTime, ShowObjective::kDelay) << "the delay stands";
    EXPECT_FALSE(truck()->canControl);
    EXPECT_FALSE(run.driving());
    EXPECT_EQ(run.TotalFuel, 100);
    EXPECT_EQ(labelText(scene, "Clock"), "00:00");

    scene.findComponent<ShowObjective>()->closeButton();
    EXPECT_TRUE(truck()->canControl);
    EXPECT_TRUE(run.driving());
    world.simulate(2.5f);
    EXPECT_EQ(labelText(scene, "Clock"), "00:02");
    EXPECT_EQ(run.TotalFuel, 92) << "2.5 s at 0.3 s a unit, from the close";
}

TEST(LevelFlow, ACargoLevelIsFinishedOnlyAfterTheCrateIsDelivered) {
    for (const char* level : {"Level6", "Level13"}) {
        SCOPED_TRACE(level);
        {
            // Without the crate the truck drives the whole road past the finish posts.
            AutoLevel skip(level);
            skip.world->step(2); // past the chase camera's reload of a level on fresh progress
            objectNamed(skip.scene(), "Crate").destroy();
            // (It runs out of fuel at the end of the road, waiting at a finish that never opens:
            // it circles on the open ground there, so it is where it came closest that counts.)
            const Vector3 finish = objectNamed(skip.scene(), "Finish").transform().position();
            float closest =
                distance(skip.scene().findWithTag("Player")->transform().position(), finish);
            for (int second = 0; second < 150; ++second) {
                skip.drive(1);
                closest = std::min(
                    closest,
                    distance(skip.scene().findWithTag("Player")->transform().position(), finish));
            }
            EXPECT_NE(skip.scene().findComponent<ItemManager>()->outcome(), LevelOutcome::Finished)
                << skip.driver->resultLine();
            EXPECT_LT(closest, 30.0f) << "it came to the finish";
            EXPECT_FALSE(shown(skip.scene(), "FinishMenu"));
            EXPECT_FALSE(shown(skip.scene(), "FinishLine"));
            EXPECT_TRUE(shown(skip.scene(), "TaskDeliver"));
            EXPECT_FALSE(shown(skip.scene(), "TaskFinish"));
        }
        AutoLevel deliver(level);
        deliver.drive(150);
        EXPECT_EQ(deliver.scene().findComponent<ItemManager>()->outcome(), LevelOutcome::Finished)
            << deliver.driver->resultLine();
        EXPECT_TRUE(shown(deliver.scene(), "FinishMenu"));
        EXPECT_FALSE(shown(deliver.scene(), "TaskDeliver"));
        EXPECT_TRUE(shown(deliver.scene(), "TaskFinish"));
        // The HUD's clock stopped at the finish, at the time the panel shows.
        EXPECT_EQ(labelText(deliver.scene(), "Clock"), labelText(deliver.scene(), "RunTime"));
    }
}

struct Failure {
    const char* level;
    const char* cause;
};

TEST(LevelFlow, EachFailureShowsItsCauseAndTheRunsOwnFiguresAndStopsTheClock) {
    for (const Failure& f :
         {Failure{"Level1", "Out of fuel"}, Failure{"Level1", "Fell off the road"},
          Failure{"Level5", "Drove into deep water"}, Failure{"Level2", "Left the course"}}) {
        SCOPED_TRACE(f.cause);
        TestWorld world;
        ASSERT_TRUE(world.prefs().writeInt(keys::kCoins, 1000).ok());
        ASSERT_TRUE(world.engine().loadSceneNow(f.level).ok());
        ASSERT_TRUE(untilObjective(world));
        Scene& scene = world.scene();
        scene.findComponent<ShowObjective>()->closeButton();
        world.simulate(5.2f);
        ItemManager& run = *scene.findComponent<ItemManager>();
        run.AddScore(300); // as a coin picked up on the way
        SceneObject& truck = *scene.findWithTag("Player");
        if (std::string(f.cause) == "Out of fuel") {
            run.TotalFuel = 0;
        } else {
            const std::string cause = f.cause;
            const std::string zone = cause == "Fell off the road" ? "FallZone"
                                     : cause == "Left the course" ? "LeftCourse0"
                                                                  : "DeepWater0";
            truck.transform().setPosition(objectNamed(scene, zone).transform().position());
            truck.component<RigidBody>()->setVelocity({0, 0, 0});
        }
        world.simulate(0.5f);
        ASSERT_NE(run.outcome(), LevelOutcome::None);
        EXPECT_TRUE(shown(scene, "FailedMenu"));
        EXPECT_FALSE(shown(scene, "FinishMenu")) << "the finish panel is the finish's only";
        EXPECT_EQ(labelText(scene, "FailedTitle"), "Mission Failed");
        EXPECT_EQ(labelText(scene, "FailedCause"), f.cause);
        EXPECT_EQ(labelText(scene, "FailedTime"), "00:05");
        EXPECT_EQ(labelText(scene, "FailedCoins"), "300");
        EXPECT_EQ(labelText(scene, "FailedFuel"), std::to_string(std::max(run.TotalFuel, 0)));
        // Time goes on in slow motion after the fuel is out; the clock stays where it stopped.
        world.simulate(3);
        EXPECT_EQ(labelText(scene, "Clock"), "00:05");
    }
}

} // namespace
} // namespace hh::test
