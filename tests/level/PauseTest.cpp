// The pause menu: pause with the balance shown, resume, retry, leave.
#include "level/Pause.hpp"
#include "level/LevelWorld.hpp"
#include "level/ShowObjective.hpp"
#include "platform/ui/Button.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

const std::string kPauseMenu =
    R"({"id": "pauseMenu", "name": "PauseMenu", "active": false},
      {"id": "pauseScore", "name": "PauseScore", "components": [{"type": "Label", "fields": {"text": "-"}}]},
      {"id": "pause", "name": "Pause", "components": [{"type": "Pause", "fields": {
          "PauseMenu": {"object": "pauseMenu"}, "ScoreText": {"object": "pauseScore"}}}]})";

TEST(Pause, PausesWithTheBalanceAndResumesTheSpeedItInterrupted) {
    struct Case {
        const char* what;
        float scale;
    };
    for (Case c : {Case{"driving", 1}, Case{"slow motion after the fuel ran out", 0.4343f},
                   Case{"the objective panel", 0}}) {
        SCOPED_TRACE(c.what);
        LevelWorld w;
        ASSERT_TRUE(w.prefs().writeInt("Coins", 640));
        w.load(levelScene(kPauseMenu));
        w.world.step();
        w.world.engine().setTimeScale(c.scale);
        Pause& pause = *w.scene().findComponent<Pause>();
        pause.SetPause();
        pause.SetPause();
        EXPECT_EQ(w.text("PauseScore"), "640");
        EXPECT_TRUE(w.object("PauseMenu").activeSelf());
        EXPECT_EQ(w.world.engine().time().timeScale, 0);
        pause.Resume();
        EXPECT_FALSE(w.object("PauseMenu").activeSelf());
        EXPECT_FLOAT_EQ(w.world.engine().time().timeScale, c.scale);
    }
}

TEST(Pause, ClosingTheObjectiveWhilePausedLeavesTheGameRunningAfterResume) {
    LevelWorld w;
    w.load(levelScene(kPauseMenu + R"(,
        {"id": "panel", "name": "Objective", "active": false},
        {"id": "show", "name": "Show", "components": [{"type": "ShowObjective", "fields": {
            "objectivePanal": {"object": "panel"}}}]})"));
    w.world.simulate(2.1f);
    ASSERT_TRUE(w.object("Objective").activeSelf());
    Pause& pause = *w.scene().findComponent<Pause>();
    pause.SetPause();
    w.scene().findComponent<ShowObjective>()->closeButton();
    pause.Resume();
    EXPECT_EQ(w.world.engine().time().timeScale, 1);
    EXPECT_FALSE(w.object("Objective").activeSelf());
    EXPECT_FALSE(w.object("PauseMenu").activeSelf());
}

TEST(Pause, WithoutARunTheLabelStaysAndTheGamePauses) {
    LevelWorld w;
    w.load(R"({"objects": [)" + kPauseMenu + "]}");
    w.scene().findComponent<Pause>()->SetPause();
    EXPECT_EQ(w.text("PauseScore"), "-");
    EXPECT_EQ(w.world.engine().time().timeScale, 0);
}

TEST(Pause, RetryAfterRunningOutOfFuelStartsAfreshAtNormalSpeed) {
    LevelWorld w;
    w.load(levelScene(kPauseMenu));
    w.run().TotalFuel = 0;
    w.world.simulate(1);
    ASSERT_EQ(w.run().outcome(), LevelOutcome::MissionFailed);
    w.scene().findComponent<Pause>()->Retry();
    w.world.step();
    EXPECT_EQ(w.world.engine().time().timeScale, 1);
    EXPECT_EQ(w.world.engine().activeSceneName(), "Level1");
    EXPECT_EQ(w.run().outcome(), LevelOutcome::None);
    EXPECT_EQ(w.run().TotalFuel, 100);
    EXPECT_FALSE(w.object("FinishMenu").activeSelf());
}

TEST(Pause, ExitLeavesForTheNamedSceneAtNormalSpeed) {
    LevelWorld w;
    w.load(levelScene(kPauseMenu));
    w.scene().findComponent<Pause>()->SetPause();
    w.scene().findComponent<Pause>()->Exit("MainMenu");
    w.world.step();
    EXPECT_EQ(w.world.engine().time().timeScale, 1);
    EXPECT_EQ(w.world.engine().activeSceneName(), "MainMenu");
}

TEST(Pause, TheMenuButtonsBoundInTheSceneRetryAndLeave) {
    const std::string buttons = kPauseMenu + R"(,
        {"id": "retry", "name": "RetryButton", "parent": "pauseMenu", "components": [{"type": "Button",
            "fields": {"onClick": [{"target": "pause", "component": "Pause", "operation": "Retry"}]}}]},
        {"id": "exit", "name": "ExitButton", "parent": "pauseMenu", "components": [{"type": "Button",
            "fields": {"onClick": [{"target": "pause", "component": "Pause", "operation": "Exit",
                                    "argument": "MainMenu"}]}}]})";
    LevelWorld w;
    w.load(levelScene(buttons));
    w.scene().findComponent<Pause>()->SetPause();
    ASSERT_TRUE(w.object("RetryButton").component<Button>()->click());
    w.world.step();
    EXPECT_EQ(w.world.engine().time().timeScale, 1);
    EXPECT_EQ(w.world.engine().activeSceneName(), "Level1");
    EXPECT_FALSE(w.object("PauseMenu").activeSelf()) << "the scene started afresh";

    w.scene().findComponent<Pause>()->SetPause();
    ASSERT_TRUE(w.object("ExitButton").component<Button>()->click());
    w.world.step();
    EXPECT_EQ(w.world.engine().activeSceneName(), "MainMenu");
}

} // namespace
} // namespace hh::test
