// The level run: the balance, the fuel drain and its failure, the clock, best times, and
// the run's one outcome.
#include "level/ItemManager.hpp"
#include "level/LevelWorld.hpp"
#include "progress/Coins.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"
#include "vehicle/TruckController.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace hh::test {
namespace {

// Runs a small level built from JSON and checks what its run writes to the labels, the gauge, the
// preference store and the log. A test loads levelScene() into a LevelWorld, passes frames with
// step, simulate or stepUntil, and then reads the results through run(), text() and prefs(). The
// order matters: preferences that the run takes in at its start, such as Coins, are written before
// load, and the balance reaches the run with the first step after it. Several tests write straight
// into the run's public fields to reach a state that would take long to play, or to go round
// AddScore.
TEST(ItemManager, RunStartLoadsTheBalanceAndFillsTheGauge) {
    LevelWorld w;
    ASSERT_TRUE(w.prefs().writeInt("Coins", 2500));
    w.load(levelScene());
    w.world.step();
    EXPECT_EQ(w.run().TotalScore, 2500);
    EXPECT_EQ(w.text("Score"), "2500");
    EXPECT_EQ(w.object("Gauge").component<Slider>()->value(), 100);
    EXPECT_EQ(w.text("FuelText"), "Fuel") << "the label waits for the first tick";
    EXPECT_EQ(w.text("Clock"), "00:00");
    EXPECT_FALSE(w.object("FinishMenu").activeSelf());
}

// The gauge starts at 100 and loses one unit every 0.3 s of game time, so it reads 0 at 30.0 s. An
// empty gauge is not yet a failure: the run fails when the fuel goes below 0, one tick later at
// 30.3 s. The 0.02 s tolerance is a little over one frame at 60 frames a second.
TEST(ItemManager, FuelRunsOutOnTheHundredAndFirstTick) {
    LogCapture log;
    LevelWorld w;
    ASSERT_TRUE(w.prefs().writeInt("Coins", 700));
    w.load(levelScene());
    ItemManager& run = w.run();
    ASSERT_TRUE(w.stepUntil([&] { return w.text("FuelText") == "0"; }));
    EXPECT_NEAR(w.gameTime(), 30.0, 0.02) << "the 100th tick";
    EXPECT_EQ(run.outcome(), LevelOutcome::None);
    EXPECT_TRUE(w.controller().canControl);

    // This write goes round AddScore, which would have saved at once. The failure comes 0.3 s
    // later, against a periodic save of three seconds, so the 950 read back below shows that
    // failing saves the balance too.
    run.TotalScore = 950; // paid by something that does not save
    ASSERT_TRUE(w.stepUntil([&] { return run.TotalFuel < 0; }));
    EXPECT_NEAR(w.gameTime(), 30.3, 0.02) << "the 101st tick";
    EXPECT_EQ(run.outcome(), LevelOutcome::MissionFailed);
    EXPECT_NEAR(run.outcomeTime(), 30.3f, 0.02f);
    EXPECT_EQ(w.text("FuelText"), "0") << "the label stays inside the gauge's range";
    EXPECT_TRUE(w.object("FinishMenu").activeSelf());
    EXPECT_EQ(w.text("FinishTitle"), "Mission Failed");
    EXPECT_EQ(w.prefs().readInt("Coins"), 950);
    EXPECT_FALSE(w.controller().canControl);
    EXPECT_FLOAT_EQ(w.world.engine().time().timeScale, 0.4343f);
    EXPECT_EQ(log.count("level: mission failed"), 1);

    // simulate counts real seconds, so at a time scale of 0.4343 these 20 s are about 8.7 s of
    // game time, room for some 28 more ticks. Fuel still at -1 therefore means that the drain
    // stopped.
    w.world.simulate(20); // the drain has stopped: no second failure
    EXPECT_EQ(run.TotalFuel, -1);
    EXPECT_EQ(log.count("level: mission failed"), 1);
}

TEST(ItemManager, RunningOutOfFuelStopsEitherKindOfTruck) {
    struct Case {
        const char* what;
        const char* components;
    };
    // The JSON of each case takes the place of the default controller in levelScene, so the truck
    // carries one kind of controller at a time.
    for (Case c : {Case{"VehicleController2017",
                        R"({"type": "VehicleController2017", "fields": {"canControl": true}})"},
                   Case{"TruckController",
                        R"({"type": "TruckController", "fields": {"canControl": true}})"}}) {
        SCOPED_TRACE(c.what);
        LevelWorld w;
        w.load(levelScene("", c.components));
        // With the fuel at 0 the next tick takes it to -1 and fails the run. Half a second is
        // enough for that tick, which comes every 0.3 s.
        w.run().TotalFuel = 0;
        w.world.simulate(0.5f);
        ASSERT_EQ(w.run().outcome(), LevelOutcome::MissionFailed);
        // Both kinds are looked up and the one that is absent is skipped. LevelWorld::controller()
        // would not do here, as it dereferences a VehicleController2017 that the second truck does
        // not have.
        if (auto vc = w.truck().component<VehicleController2017>()) {
            EXPECT_FALSE(vc->canControl);
        }
        if (auto tc = w.truck().component<TruckController>()) {
            EXPECT_FALSE(tc->canControl);
        }
    }
}

TEST(ItemManager, ARefillAboveFullShowsFullAfterOneTick) {
    LevelWorld w;
    w.load(levelScene());
    w.world.simulate(1);
    // One above the gauge's maximum, so that a single tick of one unit lands exactly on 100.
    w.run().TotalFuel = 101;
    int before = w.run().TotalFuel;
    // Stops at the first frame where the fuel changes, so exactly one tick lies between the refill
    // and the checks.
    ASSERT_TRUE(w.stepUntil([&] { return w.run().TotalFuel != before; }));
    EXPECT_EQ(w.run().TotalFuel, 100);
    EXPECT_EQ(w.text("FuelText"), "100");
    EXPECT_EQ(w.object("Gauge").component<Slider>()->value(), 100);
}

TEST(ItemManager, AFrozenGameKeepsClockAndFuel) {
    LevelWorld w;
    w.load(levelScene());
    // The test needs about 60 s of game time. At the usual 0.3 s a tick the fuel would run out at
    // 30.3 s, and the failure would slow the game before the clock got to a minute.
    w.run().FualInterval = 1; // 100 s of fuel
    w.world.simulate(5);
    std::string clock = w.text("Clock");
    int fuel = w.run().TotalFuel;
    w.world.engine().setTimeScale(0);
    // A minute of real time with no game time in it. A clock or a drain that followed real time
    // would move here.
    w.world.simulate(60);
    EXPECT_EQ(w.text("Clock"), clock);
    EXPECT_EQ(w.run().TotalFuel, fuel);
    w.world.engine().setTimeScale(1);
    // 5 s before the freeze and 55.1 s after it make 60.1 s, just past the minute; the extra 0.1 s
    // keeps frame rounding from leaving the clock at 00:59.
    w.world.simulate(55.1f);
    EXPECT_EQ(w.text("Clock"), "01:00");
}

TEST(ItemManager, CoinsAreSavedAtOnceAndSaturate) {
    struct Case {
        int balance;
        int add;
        int expected;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    // The second case would pass the largest int by 50 and the third by far more; both stop at
    // that maximum instead of wrapping round to a negative balance. The last shows that a balance
    // below zero is not raised to zero: -20 + 5 is -15.
    for (Case c : {Case{1400, 100, 1500}, Case{kMax - 50, 100, kMax}, Case{kMax, kMax, kMax},
                   Case{-20, 5, -15}}) {
        SCOPED_TRACE(c.balance);
        LevelWorld w;
        ASSERT_TRUE(w.prefs().writeInt("Coins", c.balance));
        w.load(levelScene());
        // Lets the run start and load the balance first, so that AddScore adds to the stored
        // coins.
        w.world.step();
        w.run().AddScore(c.add);
        EXPECT_EQ(w.text("Score"), std::to_string(c.expected));
        EXPECT_EQ(w.prefs().readInt("Coins"), c.expected) << "saved without waiting";
    }
}

TEST(ItemManager, ThePeriodicSaveCatchesBalanceChangesEveryThreeSeconds) {
    LevelWorld w;
    w.load(levelScene());
    w.world.step();
    w.run().TotalScore = 321; // written straight into the field
    // 2.9 s ends just before the save at three seconds and the next 0.2 s carries the run past it,
    // so the two reads lie on either side of one save.
    w.world.simulate(2.9f);
    EXPECT_EQ(w.prefs().readInt("Coins"), 0);
    w.world.simulate(0.2f);
    EXPECT_EQ(w.prefs().readInt("Coins"), 321);
}

// Another game on the same data folder spends and earns while this one drives: each save
// adds what this run earned to the balance as saved then, so both games' coins stay.
TEST(ItemManager, SavesAddWhatTheRunEarnedToTheBalanceAsSavedNow) {
    TempFolder folder;
    const auto file = folder.path() / "progress.db";
    { ASSERT_TRUE(PreferenceStore::openFile(file).writeInt("Coins", 15400)); }
    // The world gets its own store on the file, and garage below opens a second one, so the two
    // share nothing but what is saved on disk.
    LevelWorld w{TestWorld(registerAllComponents(), HILLHAUL_ASSETS_DIR, nullptr,
                           std::make_unique<PreferenceStore>(PreferenceStore::openFile(file)))};
    w.load(levelScene());
    w.world.step();
    PreferenceStore garage = PreferenceStore::openFile(file);

    // The run loaded 15400 and does not know of the 300 spent. AddScore has to give 15400 - 300 +
    // 5100 = 20200; saving the run's own total would give 20500 and undo the spending.
    ASSERT_TRUE(addSavedCoins(garage, -300));
    w.run().AddScore(5100);
    EXPECT_EQ(w.run().TotalScore, 20200);
    EXPECT_EQ(w.text("Score"), "20200");
    // Read through a newly opened store, so the value comes from the file and not from what an
    // open store holds.
    EXPECT_EQ(PreferenceStore::openFile(file).readInt("Coins"), 20200);

    ASSERT_TRUE(addSavedCoins(garage, 1000));
    // The field now says 20250 while the file says 21200. The save adds the 50 earned since the
    // last one and brings the sum, 21250, back into the field.
    w.run().TotalScore += 50; // raised straight into the field, as the finish does
    w.world.simulate(3.1f);   // the periodic save
    EXPECT_EQ(w.run().TotalScore, 21250);
    EXPECT_EQ(PreferenceStore::openFile(file).readInt("Coins"), 21250);
}

TEST(ItemManager, BestTimeIsKeptWhenBetter) {
    struct Case {
        const char* what;
        bool recorded;
        float minutes, seconds; // this run
        float keptMinutes, keptSeconds;
    };
    // Minutes decide first and seconds only break a tie: 1:45 wins although 45 is more than 30,
    // and 3:05 loses although 5 is less.
    for (Case c :
         {Case{"first finish", false, 7, 42, 7, 42},
          Case{"2:29 beats 2:30 by the seconds", true, 2, 29, 2, 29},
          Case{"1:45 beats 2:30", true, 1, 45, 1, 45}, Case{"2:30 equals 2:30", true, 2, 30, 2, 30},
          Case{"3:05 is worse", true, 3, 5, 2, 30},
          Case{"2:45 is worse by the seconds", true, 2, 45, 2, 30}}) {
        SCOPED_TRACE(c.what);
        LevelWorld w;
        ASSERT_TRUE(w.prefs().writeInt("LevelID", 4));
        // A stored time counts as recorded once First4 is 3, and a first finish sets the same
        // mark. The first case leaves the three keys out.
        if (c.recorded) {
            ASSERT_TRUE(w.prefs().writeInt("First4", 3));
            ASSERT_TRUE(w.prefs().writeFloat("Minutes4", 2));
            ASSERT_TRUE(w.prefs().writeFloat("Seconds4", 30));
        }
        w.load(levelScene());
        ItemManager& run = w.run();
        run.minutes = c.minutes;
        run.seconds = c.seconds;
        run.SaveBestTime();
        EXPECT_EQ(w.prefs().readInt("First4"), 3);
        EXPECT_EQ(w.prefs().readFloat("Minutes4"), c.keptMinutes);
        EXPECT_EQ(w.prefs().readFloat("Seconds4"), c.keptSeconds);
        // The time is filed under the level in LevelID, here 4, and nothing is written for level
        // 0.
        EXPECT_FALSE(w.prefs().has("First0"));
    }
}

TEST(ItemManager, TimeTexts) {
    LevelWorld w;
    w.load(levelScene());
    ItemManager& run = w.run();
    EXPECT_EQ(run.ReadBestTime(), "00:00") << "never finished";
    ASSERT_TRUE(w.prefs().writeFloat("Minutes0", 3));
    ASSERT_TRUE(w.prefs().writeFloat("Seconds0", 7));
    EXPECT_EQ(run.ReadBestTime(), "03:07") << "free mode's best time is level 0's";
    ASSERT_TRUE(w.prefs().writeFloat("Minutes0", 12));
    // The fraction is cut off, not rounded: rounding 59.5 would show 60 seconds.
    ASSERT_TRUE(w.prefs().writeFloat("Seconds0", 59.5f));
    EXPECT_EQ(run.ReadBestTime(), "12:59");
    run.minutes = 0;
    run.seconds = 9;
    EXPECT_EQ(run.ReadCurrentTIme(), "00:09");
    // Minutes run on past 99 with a third digit and are not turned into hours.
    run.minutes = 104;
    run.seconds = 10;
    EXPECT_EQ(run.ReadCurrentTIme(), "104:10");
}

TEST(ItemManager, TheFirstOutcomeStands) {
    LogCapture log;
    LevelWorld w;
    w.load(levelScene());
    w.world.simulate(1.5f);
    ItemManager& run = w.run();
    // None is refused and leaves the outcome open, which is why Fell can still be decided on the
    // next line.
    EXPECT_FALSE(run.decideOutcome(LevelOutcome::None));
    EXPECT_TRUE(run.decideOutcome(LevelOutcome::Fell));
    EXPECT_FALSE(run.decideOutcome(LevelOutcome::Finished));
    EXPECT_FALSE(run.decideOutcome(LevelOutcome::MissionFailed));
    EXPECT_EQ(run.outcome(), LevelOutcome::Fell);
    EXPECT_NEAR(run.outcomeTime(), 1.5f, 0.02f);
    // Counting the bare prefix catches a line logged for any outcome, so the two refused ones
    // after Fell wrote nothing.
    EXPECT_EQ(log.count("level: "), 1);
    EXPECT_EQ(log.count("level: fell"), 1);
}

} // namespace
} // namespace hh::test
