// The fail zone below the course: the run fails, the menu shows, the game freezes; a run
// that has already ended is left as it is.
#include "level/FinishTrigger.hpp"
#include "level/LevelWorld.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

const std::string kFailedMenu = R"({"id": "failed", "name": "FailedMenu", "active": false})";
const std::string kFailZone =
    zone("Fall", 6,
         R"({"type": "FallFailedMenuCollider", "fields": {"FailedMenu": {"object": "failed"}}})");

TEST(FallFailedMenuCollider, FallingFailsTheRunAndFreezesTheGame) {
    LogCapture log;
    LevelWorld w;
    w.load(levelScene(kFailedMenu + ",\n" + kFailZone));
    w.world.step();
    w.push(10);
    w.world.simulate(3);
    EXPECT_TRUE(w.object("FailedMenu").activeSelf());
    EXPECT_EQ(w.world.engine().time().timeScale, 0);
    EXPECT_EQ(w.run().outcome(), LevelOutcome::Fell);
    EXPECT_NEAR(w.run().outcomeTime(), 1.0f, 0.05f);
    EXPECT_EQ(log.count("enter in the collider"), 1);
    EXPECT_EQ(log.count("level: fell"), 1);
    double frozenAt = w.gameTime();
    w.world.simulate(2);
    EXPECT_EQ(w.gameTime(), frozenAt);
}

TEST(FallFailedMenuCollider, AFinishedRunStaysFinished) {
    LogCapture log;
    LevelWorld w;
    w.load(levelScene(kFailedMenu + ",\n" + kFailZone + ",\n" +
                      zone("Finish", 0, R"({"type": "FinishTrigger"})")));
    w.world.step();
    w.push(10); // through the finish at 0.4 s, into the fail zone at 1 s, before the freeze
    w.world.simulate(2);
    EXPECT_GT(w.truck().transform().position().x, 6);
    EXPECT_EQ(w.run().outcome(), LevelOutcome::Finished);
    EXPECT_FALSE(w.object("FailedMenu").activeSelf());
    EXPECT_EQ(w.world.engine().time().timeScale, 1);
    EXPECT_EQ(log.count("enter in the collider"), 0);
    EXPECT_TRUE(w.object("FinishMenu").activeSelf());
}

} // namespace
} // namespace hh::test
