// The pause menu: pause with the balance shown, resume, retry, leave.
#include "level/Pause.hpp"
#include "level/LevelWorld.hpp"
#include "level/ShowObjective.hpp"
#include "platform/input/KeyScript.hpp"
#include "platform/ui/Button.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

// These three objects stand as a bare comma-separated list without brackets, so a test can hand
// them to levelScene, append more objects, or wrap them into a scene of their own. The Pause
// component sits on its own object outside the menu, which starts hidden. The label starts as "-",
// so an untouched label can be told from a written balance.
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
    // Resume has to bring back the speed it interrupted, not simply 1: slow motion returns to
    // 0.4343, and a game already stopped at 0 stays at 0.
    for (Case c : {Case{"driving", 1}, Case{"slow motion after the fuel ran out", 0.4343f},
                   Case{"the objective panel", 0}}) {
        SCOPED_TRACE(c.what);
        LevelWorld w;
        // The balance is stored before the scene loads, so it is already there when the level
        // starts.
        ASSERT_TRUE(w.prefs().writeInt("Coins", 640));
        w.load(levelScene(kPauseMenu));
        w.world.step();
        w.world.engine().setTimeScale(c.scale);
        Pause& pause = *w.scene().findComponent<Pause>();
        pause.SetPause();
        // The second call finds the time scale already at 0. If it remembered that as the
        // interrupted speed, Resume would leave the first two cases stopped instead of at 1 and
        // 0.4343.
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
    // The appended text opens with a comma because it continues the object list of kPauseMenu.
    w.load(levelScene(kPauseMenu + R"(,
        {"id": "panel", "name": "Objective", "active": false},
        {"id": "show", "name": "Show", "components": [{"type": "ShowObjective", "fields": {
            "objectivePanal": {"object": "panel"}}}]})"));
    // After 2.1 simulated seconds the panel has opened by itself; the assertion below makes sure
    // the pause really starts on top of it.
    w.world.simulate(2.1f);
    ASSERT_TRUE(w.object("Objective").activeSelf());
    Pause& pause = *w.scene().findComponent<Pause>();
    pause.SetPause();
    // The panel goes away while the pause menu is still up. Resume must then end at 1: putting
    // back a stop that belonged to the panel would freeze a game with nothing left to close.
    w.scene().findComponent<ShowObjective>()->closeButton();
    pause.Resume();
    EXPECT_EQ(w.world.engine().time().timeScale, 1);
    EXPECT_FALSE(w.object("Objective").activeSelf());
    EXPECT_FALSE(w.object("PauseMenu").activeSelf());
}

TEST(Pause, WithoutARunTheLabelStaysAndTheGamePauses) {
    LevelWorld w;
    // The pause objects are the whole scene here, without the level around them, so there is no
    // run to take a balance from. Pausing must still stop time and leave the "-" alone.
    w.load(R"({"objects": [)" + kPauseMenu + "]}");
    w.scene().findComponent<Pause>()->SetPause();
    EXPECT_EQ(w.text("PauseScore"), "-");
    EXPECT_EQ(w.world.engine().time().timeScale, 0);
}

TEST(Pause, RetryAfterRunningOutOfFuelStartsAfreshAtNormalSpeed) {
    LevelWorld w;
    w.load(levelScene(kPauseMenu));
    // An empty tank ends the run within the simulated second, and Retry is then called without
    // SetPause. The speed it has to clear therefore comes from the failed run, not from a pause.
    w.run().TotalFuel = 0;
    w.world.simulate(1);
    ASSERT_EQ(w.run().outcome(), LevelOutcome::MissionFailed);
    w.scene().findComponent<Pause>()->Retry();
    // The scene change is checked only after a step. The fuel reading 100 instead of the 0 set
    // above shows that the run is a new one.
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
    // Pausing first puts the time scale at 0, so the 1 expected in the next scene has to come from
    // leaving.
    w.scene().findComponent<Pause>()->SetPause();
    w.scene().findComponent<Pause>()->Exit("MainMenu");
    w.world.step();
    EXPECT_EQ(w.world.engine().time().timeScale, 1);
    EXPECT_EQ(w.world.engine().activeSceneName(), "MainMenu");
}

TEST(Pause, TheMenuButtonsBoundInTheSceneRetryAndLeave) {
    // Both buttons are children of the hidden menu and reach Pause through the scene data: target
    // id, component type and operation name, plus a scene name as argument for Exit.
    const std::string buttons = kPauseMenu + R"(,
        {"id": "retry", "name": "RetryButton", "parent": "pauseMenu", "components": [{"type": "Button",
            "fields": {"onClick": [{"target": "pause", "component": "Pause", "operation": "Retry"}]}}]},
        {"id": "exit", "name": "ExitButton", "parent": "pauseMenu", "components": [{"type": "Button",
            "fields": {"onClick": [{"target": "pause", "component": "Pause", "operation": "Exit",
                                    "argument": "MainMenu"}]}}]})";
    LevelWorld w;
    w.load(levelScene(buttons));
    // Opening the menu also activates its child buttons, so the clicks happen as they would for a
    // player.
    w.scene().findComponent<Pause>()->SetPause();
    ASSERT_TRUE(w.object("RetryButton").component<Button>()->click());
    w.world.step();
    EXPECT_EQ(w.world.engine().time().timeScale, 1);
    EXPECT_EQ(w.world.engine().activeSceneName(), "Level1");
    EXPECT_FALSE(w.object("PauseMenu").activeSelf()) << "the scene started afresh";

    // Retry has replaced the scene, so Pause and the buttons are looked up again; references from
    // before the reload must not be reused.
    w.scene().findComponent<Pause>()->SetPause();
    ASSERT_TRUE(w.object("ExitButton").component<Button>()->click());
    w.world.step();
    EXPECT_EQ(w.world.engine().activeSceneName(), "MainMenu");
}

TEST(Pause, LeavingTheGameMidDriveOpensThePauseMenuOnce) {
    struct Case {
        const char* what;
        float scale;
        LevelOutcome outcome;
        bool opens;
    };
    // The menu opens only if time is running and no outcome is decided. The open panel has no
    // outcome but a scale of 0, and the finished run has a scale of 1 but an outcome, so neither
    // condition is enough alone.
    for (Case c : {Case{"driving", 1, LevelOutcome::None, true},
                   Case{"the objective panel up", 0, LevelOutcome::None, false},
                   Case{"finished", 1, LevelOutcome::Finished, false},
                   Case{"out of fuel", 0.4343f, LevelOutcome::MissionFailed, false},
                   Case{"fallen", 0, LevelOutcome::Fell, false}}) {
        SCOPED_TRACE(c.what);
        LevelWorld w;
        w.load(levelScene(kPauseMenu));
        w.world.step();
        Engine& engine = w.world.engine();
        engine.setTimeScale(c.scale);
        if (c.outcome != LevelOutcome::None) {
            ASSERT_TRUE(w.run().decideOutcome(c.outcome));
        }
        engine.setApplicationPaused(true);
        w.world.step();
        EXPECT_EQ(w.object("PauseMenu").activeSelf(), c.opens);
        // Where the menu stays shut, the speed must not be touched either: out of fuel keeps
        // 0.4343.
        EXPECT_FLOAT_EQ(engine.time().timeScale, c.opens ? 0 : c.scale);
        // Coming back leaves the menu for the player to close.
        engine.setApplicationPaused(false);
        w.world.step();
        EXPECT_EQ(w.object("PauseMenu").activeSelf(), c.opens);
        if (!c.opens) continue;
        w.scene().findComponent<Pause>()->Resume();
        EXPECT_FLOAT_EQ(engine.time().timeScale, c.scale);
    }
}

TEST(Pause, AFocusLossScriptedOnTheKeysPausesTheLevelScene) {
    // The level scene as the game ships it, its objective panel closed by a key script
    // before the window "loses the focus" at frame 400.
    auto keys = KeyScript::parse("400:focus:off 460:focus:on");
    ASSERT_TRUE(keys) << keys.error();
    TestWorld world(registerAllComponents(), HILLHAUL_ASSETS_DIR,
                    std::make_unique<KeyScript>(std::move(keys.value())));
    ASSERT_TRUE(world.engine().loadSceneNow("Level1"));
    world.step(300);
    // An open objective panel would keep the pause menu from opening, as the case table above
    // shows.
    if (auto objective = world.scene().findComponent<ShowObjective>()) objective->closeButton();
    // 300 and 99 steps end at frame 399, the last one before the scripted loss, so the single step
    // further down is the one that must pause.
    world.step(99);
    ASSERT_FLOAT_EQ(world.engine().time().timeScale, 1);
    ASSERT_FALSE(world.scene().find("PauseMenu")->activeSelf());
    world.step(1);
    EXPECT_TRUE(world.engine().applicationPaused());
    EXPECT_TRUE(world.scene().find("PauseMenu")->activeSelf());
    EXPECT_EQ(world.engine().time().timeScale, 0);
    // This runs to frame 500, past the focus returning at 460: the application is no longer
    // paused, but the menu stays up.
    world.step(100);
    EXPECT_FALSE(world.engine().applicationPaused());
    EXPECT_TRUE(world.scene().find("PauseMenu")->activeSelf());
}

} // namespace
} // namespace hh::test
