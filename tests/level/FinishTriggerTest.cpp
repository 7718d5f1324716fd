// The finish zone: pay once, save at once, record the best time, store the progress 1.5 s
// later and freeze the truck at 3 s; nothing after a failed run.
#include "level/FinishTrigger.hpp"
#include "level/LevelWorld.hpp"
#include "support/ChildProcess.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <sys/resource.h>

namespace hh::test {
namespace {

// Drives a weightless test truck at 10 m/s into a finish zone and checks what the finish does to
// the run, the labels and the saved progress. The tests share one pattern: write the preferences,
// load a scene with a zone, step once so that the components start, push the truck, then advance
// time and read the results. The last test skips the driving and calls the progress step directly.
// Preferences go in before the load because the level reads and fills them as it starts, while the
// fuel is set on the run after the load.
const std::string kFinish = zone("Finish", 4, R"({"type": "FinishTrigger"})");

// Follows one finish along its timeline: pay and save on contact, progress and menu 1.5 s later,
// truck frozen at 3 s. Times are measured from finishedAt, so each wait continues where the last
// one stopped and the blocks cannot be reordered.
TEST(FinishTrigger, PaysOnceSavesAtOnceThenStoresProgressAndFreezesTheTruck) {
    LogCapture log;
    LevelWorld w;
    for (auto [key, value] : {std::pair{"Coins", 1000},
                              {"LevelID", 2},
                              {"CurrentLevelID", 2},
                              {"LevelCleared", 1},
                              {"LevelClearedCount", 1}})
        ASSERT_TRUE(w.prefs().writeInt(key, value));
    w.load(levelScene(kFinish));
    FinishTrigger& finish = *w.scene().findComponent<FinishTrigger>();
    w.world.step();
    w.push(10);
    ASSERT_TRUE(w.stepUntil([&] { return finish.Entered; }));
    const double finishedAt = w.gameTime();
    EXPECT_EQ(w.run().outcome(), LevelOutcome::Finished);
    EXPECT_NEAR(w.run().outcomeTime(), 0.8f, 0.05f) << "8 m at 10 m/s";
    // The text stops at the first decimal, so 0.80 and 0.85 both match and the exact step of
    // contact does not matter.
    EXPECT_EQ(log.count("level: finished in 0.8"), 1);
    // The finish pays 4300 on top of the 1000 coins saved before the load.
    EXPECT_EQ(w.run().TotalScore, 5300);
    EXPECT_EQ(w.prefs().readInt("Coins"), 5300) << "saved at the finish";
    EXPECT_EQ(w.text("Score"), "1000") << "the driving label is not refreshed";
    EXPECT_EQ(w.text("FinishCoins"), "4300");
    EXPECT_EQ(w.prefs().readInt("First2"), 3);
    EXPECT_EQ(w.text("Best"), "00:00");
    EXPECT_EQ(w.text("Current"), "00:00");
    EXPECT_FALSE(w.object("FinishMenu").activeSelf());

    // One second is short of the 1.5 s delay, so the old value must still be there; the menu's
    // appearance then marks the moment the progress is stored.
    w.world.simulate(1);
    EXPECT_EQ(w.prefs().readInt("LevelCleared"), 1) << "progress waits 1.5 s";
    ASSERT_TRUE(w.stepUntil([&] { return w.object("FinishMenu").activeSelf(); }));
    EXPECT_NEAR(w.gameTime() - finishedAt, 1.5, 0.03);
    EXPECT_EQ(w.prefs().readInt("LevelCleared"), 2);
    EXPECT_EQ(w.prefs().readInt("LevelClearedCount"), 2);
    EXPECT_EQ(log.count("Level Cleared Count2"), 1);
    EXPECT_EQ(w.text("FinishTitle"), "Level Complete");

    // Control is still on when the menu shows; it goes together with the body turning kinematic,
    // 1.5 s after that.
    EXPECT_TRUE(w.controller().canControl);
    ASSERT_TRUE(w.stepUntil([&] { return w.truckBody().isKinematic; }));
    EXPECT_NEAR(w.gameTime() - finishedAt, 3, 0.03);
    EXPECT_FALSE(w.controller().canControl);

    w.world.simulate(5); // the truck drives through and back: nothing more happens
    w.push(-10);
    w.world.simulate(2);
    EXPECT_EQ(w.prefs().readInt("Coins"), 5300);
    // Without a number the text matches a message with any count, so a second raise, to 3, would
    // be caught too.
    EXPECT_EQ(log.count("Level Cleared Count"), 1);
}

// The store cannot save when the level is finished (a file size limit stands in for a full
// disk or a lock held elsewhere: each write fails at once): nothing of the finish is lost. It
// is saved by the tries that follow once the store can save again, or as the level is left
// before the next try.
TEST(FinishTrigger, ProgressNotSavedAtTheFinishIsSavedLater) {
    // Both ways out of a failed save are run: a later try within the level, and the save made as
    // the level is left.
    for (const bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "the level left at once" : "the level stays");
        TempFolder folder;
        const auto file = folder.path() / "progress.db";
        {
            // The block closes this store before the child opens the same file.
            PreferenceStore seed = PreferenceStore::openFile(file);
            for (auto [key, value] : {std::pair{"Coins", 1000},
                                      {"LevelID", 2},
                                      {"CurrentLevelID", 2},
                                      {"LevelCleared", 1},
                                      {"LevelClearedCount", 1}})
                ASSERT_TRUE(seed.writeInt(key, value));
        }
        // The size limit and the ignored signal apply to a whole process, so they are kept to a
        // child. Its result comes back as a number: 1 to 3 for the checks, 90 and 91 when the
        // limit itself could not be set.
        const int code = inChild([&] {
            LogCapture quiet;
            LevelWorld w{
                TestWorld(registerAllComponents(), HILLHAUL_ASSETS_DIR, nullptr,
                          std::make_unique<PreferenceStore>(PreferenceStore::openFile(file)))};
            w.load(levelScene(kFinish));
            w.world.step();
            // By default SIGXFSZ ends the process that writes past the limit; ignored, the write
            // returns an error that the store can report.
            std::signal(SIGXFSZ, SIG_IGN);
            // Only the soft limit drops, to one byte. The hard limit stays unlimited, which lets
            // the process raise the soft one again below. It is set after the first step, so what
            // the level writes at its start still gets through.
            rlimit limit{1, RLIM_INFINITY};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 90;
            w.push(10);
            if (!w.stepUntil([&] { return w.object("FinishMenu").activeSelf(); })) return 1;
            // Proves that the saves really failed; otherwise the values read at the end would say
            // nothing about later tries.
            if (w.prefs().readInt("LevelCleared") != 1 || w.prefs().has("First2")) return 2;
            if (w.run().TotalScore != 5300) return 3; // the run keeps what it earned
            limit.rlim_cur = RLIM_INFINITY;
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 91;
            if (leave) {
                // No time passes between lifting the limit and this load, so the save must come
                // from leaving the level.
                w.load(R"({"objects": []})", "MainMenu");
            } else {
                w.world.simulate(FinishTrigger::kRetryDelay + 0.5f);
            }
            return 0;
        });
        ASSERT_EQ(code, 0) << "the number of the check that failed";
        // Opened afresh in the parent, the store shows what reached the file, not what the child
        // held in memory.
        PreferenceStore saved = PreferenceStore::openFile(file);
        EXPECT_EQ(saved.readInt("Coins"), 5300);
        EXPECT_EQ(saved.readInt("First2"), 3);
        EXPECT_EQ(saved.readInt("LevelCleared"), 2);
        EXPECT_EQ(saved.readInt("LevelClearedCount"), 2);
    }
}

// The cargo starts beside the truck and gets the same speed. One payment makes 10 + 4300 = 4310;
// paying for both bodies would make 8610.
TEST(FinishTrigger, TruckAndCargoInTheSameStepCountOnce) {
    LevelWorld w;
    ASSERT_TRUE(w.prefs().writeInt("Coins", 10));
    const std::string cargo =
        R"({"id": "cargo", "name": "Cargo", "tag": "Item", "position": [-5.5, 0, 2.5], "components": [
            {"type": "RigidBody", "fields": {"useGravity": false}},
            {"type": "BoxCollider"}]})";
    w.load(levelScene(zone("Finish", 8, R"({"type": "FinishTrigger"})", 8) + ",\n" + cargo));
    w.world.step();
    w.push(10);
    w.object("Cargo").component<RigidBody>()->setVelocity({10, 0, 0});
    w.world.simulate(2);
    EXPECT_TRUE(w.scene().findComponent<FinishTrigger>()->Entered);
    EXPECT_EQ(w.prefs().readInt("Coins"), 4310);
}

TEST(FinishTrigger, AFuelDrainNoLongerFailsAFinishedRun) {
    LevelWorld w;
    w.load(levelScene(kFinish));
    // The drain works in steps of 0.3 s: 2 falls to 1 at 0.3 s and 0 at 0.6 s, and the step at 0.9
    // s finds the tank empty.
    w.run().TotalFuel = 2; // empty at 0.6 s, failed at 0.9 s, finished before at 0.8 s
    w.world.step();
    w.push(10);
    w.world.simulate(10);
    EXPECT_EQ(w.run().outcome(), LevelOutcome::Finished);
    // The drain itself goes on after the finish; only its power to fail the run ends.
    EXPECT_EQ(w.run().TotalFuel, 0);
    EXPECT_EQ(w.text("FinishTitle"), "Level Complete");
    EXPECT_FLOAT_EQ(w.world.engine().time().timeScale, 1);
}

TEST(FinishTrigger, AFailedRunIsNotFinished) {
    LevelWorld w;
    ASSERT_TRUE(w.prefs().writeInt("Coins", 10));
    ASSERT_TRUE(w.prefs().writeInt("LevelID", 1));
    ASSERT_TRUE(w.prefs().writeInt("CurrentLevelID", 1));
    w.load(levelScene(kFinish));
    w.run().TotalFuel = 0; // fails at 0.3 s; the truck rolls on into the finish
    w.world.step();
    w.push(10);
    w.world.simulate(10);
    EXPECT_EQ(w.run().outcome(), LevelOutcome::MissionFailed);
    // Without this, a truck that stopped short of the zone would pass the checks below as well.
    EXPECT_GT(w.truck().transform().position().x, 6) << "the truck went through the finish";
    EXPECT_FALSE(w.scene().findComponent<FinishTrigger>()->Entered);
    EXPECT_EQ(w.prefs().readInt("Coins"), 10);
    EXPECT_FALSE(w.prefs().has("First1"));
    EXPECT_EQ(w.prefs().readInt("LevelCleared"), 0);
    EXPECT_EQ(w.text("FinishCoins"), "");
    EXPECT_EQ(w.text("FinishTitle"), "Mission Failed");
    EXPECT_FALSE(w.truckBody().isKinematic);
}

// The payment and the freeze do not depend on the menu; storing the level progress does.
TEST(FinishTrigger, WithoutAPublishedMenuTheRunIsPaidButNoProgressIsStored) {
    LevelWorld w;
    ASSERT_TRUE(w.prefs().writeInt("LevelID", 1));
    ASSERT_TRUE(w.prefs().writeInt("CurrentLevelID", 1));
    w.load(levelScene()); // publishes a menu, which the next scene's finish must not use
    w.load(levelScene(kFinish, "", false));
    w.world.step();
    w.push(10);
    w.world.simulate(5);
    EXPECT_TRUE(w.scene().findComponent<FinishTrigger>()->Entered);
    // No coins were saved beforehand, so the total is the bare payment.
    EXPECT_EQ(w.prefs().readInt("Coins"), 4300);
    EXPECT_EQ(w.prefs().readInt("First1"), 3);
    EXPECT_EQ(w.text("Current"), "00:00");
    EXPECT_TRUE(w.truckBody().isKinematic);
    EXPECT_EQ(w.prefs().readInt("LevelCleared"), 0) << "created at start, never raised";
    EXPECT_FALSE(w.object("FinishMenu").activeSelf());
}

// Progress rises only for a level above the highest cleared: level 3 after 2 gives 3 and a count
// of 3, while 3 after 5 changes nothing. Free mode leaves both alone, though the level chosen
// earlier, 7, is above 2. The 5 and 4 differ so that a mix-up of the two values would show.
TEST(FinishTrigger, LevelProgress) {
    struct Case {
        const char* what;
        int levelID, currentLevelID;
        std::optional<int> cleared, count; // none: missing
        int expectCleared, expectCount;
    };
    for (Case c : {Case{"replaying below the highest cleared", 3, 3, 5, 4, 5, 4},
                   Case{"replaying the highest cleared", 5, 5, 5, 4, 5, 4},
                   Case{"a new level", 3, 3, 2, 2, 3, 3},
                   Case{"the first level ever", 1, 1, std::nullopt, std::nullopt, 1, 1},
                   Case{"free mode after level 7 was chosen", 0, 7, 2, 2, 2, 2}}) {
        SCOPED_TRACE(c.what);
        LevelWorld w;
        ASSERT_TRUE(w.prefs().writeInt("LevelID", c.levelID));
        ASSERT_TRUE(w.prefs().writeInt("CurrentLevelID", c.currentLevelID));
        if (c.cleared) {
            ASSERT_TRUE(w.prefs().writeInt("LevelCleared", *c.cleared));
        }
        if (c.count) {
            ASSERT_TRUE(w.prefs().writeInt("LevelClearedCount", *c.count));
        }
        // Level 3 and level 5 also run under the name Level1: the level number comes from the
        // preferences, not from the scene's name.
        w.load(levelScene(kFinish), c.levelID == 0 ? "FreeMode" : "Level1");
        w.world.step();
        // These matter for the first level ever, where neither key was written: the start must
        // have created them.
        EXPECT_TRUE(w.prefs().has("LevelCleared"));
        EXPECT_TRUE(w.prefs().has("LevelClearedCount"));
        w.scene().findComponent<FinishTrigger>()->LevelCleared();
        EXPECT_EQ(w.prefs().readInt("LevelCleared"), c.expectCleared);
        EXPECT_EQ(w.prefs().readInt("LevelClearedCount"), c.expectCount);
    }
}

} // namespace
} // namespace hh::test
