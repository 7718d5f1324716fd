// The garage's truck stand: which truck is shown, browsing, buying and driving off.
#include "menu/VehicleSelect.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hh::test {
namespace {

// Runs the garage scene in a TestWorld and judges the truck stand by what can be seen from
// outside: the objects tagged Player, the labels, the named objects that can be found, and the
// preference store. Garage fills the store when it is built and loads the scene only in open(), so
// a test can write further keys in between. The table tests build a new Garage for each case, so
// no purchase or choice carries over. The last two tests do without Garage: one loads scene text
// directly, the other forks a child process in which saving fails.
const std::filesystem::path kAssets = std::filesystem::path(HILLHAUL_TEST_DATA_DIR) / "garage";

// The fixture's garage sells Truck0, Truck1 and Truck2 for 0, 500 and 1200 coins.
struct Garage {
    TestWorld world{registerAllComponents(), kAssets};

    /// The store as a first run leaves it (truck 0 owned), then `truckID` and `coins`.
    explicit Garage(std::optional<int> truckID = std::nullopt, int coins = 1400) {
        EXPECT_TRUE(world.prefs().writeInt("Truck0", 3));
        EXPECT_TRUE(world.prefs().writeInt("Coins", coins));
        // Without a number the TruckID key is never written, which stands for a player who has not
        // chosen a truck yet.
        if (truckID) {
            EXPECT_TRUE(world.prefs().writeInt("TruckID", *truckID));
        }
    }
    // ASSERT_TRUE leaves only this function, so after a failed load the calling test still runs on
    // to its next line.
    void open() {
        Status s = world.engine().loadSceneNow("Garage");
        ASSERT_TRUE(s.ok()) << s.error();
        world.step();
    }
    // Needs a loaded scene, so open() must have succeeded before.
    VehicleSelect& select() { return *world.scene().findComponent<VehicleSelect>(); }
    std::vector<Ref<SceneObject>> trucks() { return world.scene().findAllWithTag("Player"); }
    /// The one truck on the stand; fails the test when there is not exactly one.
    Ref<SceneObject> truck() {
        // An ASSERT cannot be used in a function that returns a value. With no truck the caller
        // gets an empty Ref and has to check it; with several it gets the first, and the test is
        // already marked as failed.
        auto all = trucks();
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? Ref<SceneObject>() : all.front();
    }
    bool shown(const char* name) { return static_cast<bool>(world.scene().find(name)); }
    std::string label(const char* name) {
        return world.scene().find(name)->component<Label>()->text;
    }
    int prefs(const char* key) { return world.prefs().readInt(key); }
};

TEST(VehicleSelect, TheStandShowsTheStoredTruckAndAStoredNumberOffTheListIsClamped) {
    struct Case {
        std::optional<int> stored;
        int shown;
        const char* price;
        int logLines;
    };
    // An owned truck shows that it is owned, not a price (truck 0 is free and owned).
    for (Case c : {Case{std::nullopt, 0, "Owned", 0}, Case{2, 2, "1200", 0}, Case{7, 2, "1200", 1},
                   Case{-3, 0, "Owned", 1}}) {
        // 99 only labels the case without a stored number in the failure output; it is never
        // written to the store.
        SCOPED_TRACE(c.stored ? *c.stored : 99);
        // Created before the garage so that lines logged while the scene loads are caught as well.
        LogCapture log;
        Garage g(c.stored);
        g.open();
        Ref<SceneObject> truck = g.truck();
        ASSERT_TRUE(truck);
        EXPECT_EQ(truck->name(), "Truck" + std::to_string(c.shown));
        EXPECT_EQ(g.select().ID, c.shown);
        EXPECT_NEAR(truck->transform().position().x, 4, 1e-4f);
        EXPECT_NEAR(truck->transform().position().z, -2, 1e-4f);
        EXPECT_NEAR(truck->transform().eulerAngles().y, 45, 1e-3f);
        EXPECT_EQ(g.label("Coins"), "1400");
        EXPECT_EQ(g.label("Price"), c.price);
        EXPECT_EQ(g.shown("Lock"), c.shown != 0);
        EXPECT_EQ(g.shown("Buy"), c.shown != 0);
        EXPECT_EQ(log.count("is not in the list of 3 trucks"), c.logLines);
        // The total equals the count of clamp messages, so no other line may appear in any case.
        EXPECT_EQ(static_cast<int>(log.lines().size()), c.logLines);
        // A clamped number is also written back: a stored 7 becomes 2, the last of three trucks,
        // and a stored -3 becomes 0.
        if (c.logLines) {
            EXPECT_EQ(g.prefs("TruckID"), c.shown) << "the truck on display";
        }
    }
}

TEST(VehicleSelect, BrowsingStopsAtBothEndsAndPutsAFreshTruckOnTheStand) {
    struct Case {
        int from;
        int step;
        int to;
    };
    for (Case c :
         {Case{0, -1, 0}, Case{0, +1, 1}, Case{1, -1, 0}, Case{2, +1, 2}, Case{2, -1, 1}}) {
        SCOPED_TRACE(std::to_string(c.from) + (c.step > 0 ? " next" : " prev"));
        Garage g(c.from);
        g.open();
        // This Ref is held across the change; it turning false further down shows that the object
        // behind it was destroyed.
        Ref<SceneObject> before = g.truck();
        c.step > 0 ? g.select().NextVehicle() : g.select().PrevVehicle();
        // Read before the next frame, so the number has to be written inside the call itself.
        EXPECT_EQ(g.prefs("TruckID"), c.to) << "stored at once, owned or not";
        g.world.step();
        // This holds at the ends too: going back from 0 leaves the number at 0, yet the old Truck0
        // is replaced by a new one.
        EXPECT_FALSE(before) << "the truck shown before is gone";
        Ref<SceneObject> after = g.truck();
        ASSERT_TRUE(after);
        EXPECT_EQ(after->name(), "Truck" + std::to_string(c.to));
        EXPECT_EQ(g.select().ID, c.to);
        EXPECT_EQ(g.shown("Lock"), c.to != 0);
        EXPECT_EQ(g.shown("Buy"), c.to != 0);
        EXPECT_EQ(g.label("Price"), c.to == 0 ? "Owned" : std::to_string(c.to == 1 ? 500 : 1200));
    }
}

TEST(VehicleSelect, TwoClicksInOneFrameLeaveOneTruckOnTheStand) {
    Garage g;
    g.open();
    // The clicks go through the button instead of calling NextVehicle(), which also checks that
    // the scene connects the two.
    Ref<Button> next = g.world.scene().find("Next")->component<Button>();
    EXPECT_TRUE(next->click());
    // No frame passes between the clicks, so the second one meets the stand before the first
    // change has been stepped through. Both must count: 0 becomes 1, then 2.
    EXPECT_TRUE(next->click());
    EXPECT_EQ(g.trucks().size(), 1u) << "only the new truck counts as the one on display";
    g.world.step();
    Ref<SceneObject> truck = g.truck();
    ASSERT_TRUE(truck);
    EXPECT_EQ(truck->name(), "Truck2");
    EXPECT_EQ(g.prefs("TruckID"), 2);
}

TEST(VehicleSelect, BuyingTakesThePriceWhenTheBalanceCoversItAndNeverTwice) {
    struct Case {
        const char* what;
        int coins;
        bool ownedBefore;
        bool owned;
        int coinsAfter;
        bool shop;
    };
    // Truck 1 costs 500. With 500 coins the purchase leaves 0, with 499 it is refused and the shop
    // opens, and with 800 and the truck already owned nothing is taken.
    for (Case c : {Case{"exactly the price", 500, false, true, 0, false},
                   Case{"one coin less", 499, false, false, 499, true},
                   Case{"already owned", 800, true, true, 800, false}}) {
        SCOPED_TRACE(c.what);
        Garage g(1, c.coins);
        if (c.ownedBefore) {
            ASSERT_TRUE(g.world.prefs().writeInt("Truck1", 3));
        }
        g.open();
        g.select().BuyVehicle();
        EXPECT_EQ(g.prefs("Truck1") == 3, c.owned);
        EXPECT_EQ(g.prefs("Coins"), c.coinsAfter);
        EXPECT_EQ(g.label("Coins"), std::to_string(c.coinsAfter));
        EXPECT_EQ(g.shown("Shop"), c.shop);
        EXPECT_EQ(g.shown("Lock"), !c.owned);
        EXPECT_EQ(g.shown("Buy"), !c.owned);
        EXPECT_EQ(g.label("Price"), c.owned ? "Owned" : "500");
        // In the case with 800 coins a charge for an owned truck would show up as 300.
        if (c.owned) {
            g.select().BuyVehicle();
            EXPECT_EQ(g.prefs("Coins"), c.coinsAfter) << "a second purchase charges nothing";
        }
    }
}

TEST(VehicleSelect, DrivingOffLoadsTheChosenLevelsSceneWithAnOwnedTruck) {
    struct Case {
        int truck;
        int levelID;
        const char* scene; // none: the garage stays
        const char* logLine;
    };
    // Level 0 is FreeMode and levels 1 to 15 are named after their number, so 16 and -1 lie just
    // outside the range. Truck 1 is not owned, which stops the drive without a log line. Level 2
    // gets as far as a scene name, but loading that scene is refused.
    for (Case c : {Case{0, 0, "FreeMode", nullptr}, Case{0, 1, "Level1", nullptr},
                   Case{0, 15, "Level15", nullptr}, Case{1, 1, nullptr, nullptr},
                   Case{0, 16, nullptr, "no scene for level 16"},
                   Case{0, -1, nullptr, "no scene for level -1"},
                   Case{0, 2, nullptr, "scene: Level2 refused"}}) {
        SCOPED_TRACE(std::to_string(c.truck) + " into " + std::to_string(c.levelID));
        LogCapture log;
        Garage g(c.truck);
        ASSERT_TRUE(g.world.prefs().writeInt("LevelID", c.levelID));
        g.open();
        ASSERT_TRUE(g.world.prefs().writeInt("TruckID", 2)); // the stand shows truck c.truck
        g.select().SelectVehicle();
        const bool owned = c.truck == 0;
        // The 2 written above makes the write visible: an owned truck 0 replaces it, while a truck
        // that is not owned leaves it alone.
        EXPECT_EQ(g.prefs("TruckID"), owned ? c.truck : 2);
        EXPECT_EQ(g.shown("Loading"), c.scene != nullptr);
        g.world.step();
        EXPECT_EQ(g.world.engine().activeSceneName(), c.scene ? c.scene : "Garage");
        // Lines that announce a load are subtracted, so what remains is the one expected complaint
        // or nothing.
        EXPECT_EQ(static_cast<int>(log.lines().size()) - log.count("scene: loading "),
                  c.logLine ? 1 : 0)
            << ::testing::PrintToString(log.lines());
        if (c.logLine) {
            EXPECT_EQ(log.count(c.logLine), 1);
        }
    }
}

TEST(VehicleSelect, ANegativePriceIsRefusedWithTheScene) {
    TestWorld world(registerAllComponents(), kAssets);
    Status s = world.engine().loadSceneTextNow(
        R"({"objects": [{"id": "g", "components": [{"type": "VehicleSelect", "fields": {
            "Values": [0, -500]}}]}]})",
        "Garage");
    ASSERT_FALSE(s.ok());
    // The message has to name the field, so that whoever edits the scene can find the bad price.
    EXPECT_NE(s.error().find("Values"), std::string::npos) << s.error();
}

TEST(VehicleSelect, APurchaseThatCouldNotBeSavedIsNotMade) {
    TempFolder folder;
    const auto file = folder.path() / "progress.db";
    {
        // The inner scope closes this store before the fork, and the child then opens the file for
        // itself.
        PreferenceStore store = PreferenceStore::openFile(file);
        ASSERT_TRUE(store.writeInt("Truck0", 3));
        ASSERT_TRUE(store.writeInt("TruckID", 1));
        // 700 coins cover the price of 500, so only the failed save can stop the purchase.
        ASSERT_TRUE(store.writeInt("Coins", 700));
    }
    // In a child, with no file allowed to grow: every write of the purchase fails, as on a
    // full disk. The child reports what the running game holds.
    const pid_t pid = fork();
    if (pid == 0) {
        // A child that hangs is killed by SIGALRM after 20 seconds; WIFEXITED is then false and
        // the test fails instead of waiting forever.
        alarm(20);
        int code = 100;
        try {
            LogCapture log;
            EngineConfig config;
            config.assetsDir = kAssets;
            config.prefs = std::make_unique<PreferenceStore>(PreferenceStore::openFile(file));
            Engine engine(std::move(config), registerAllComponents());
            // The exit code tells the parent where the child stopped: 9 and 10 are failed
            // preparations, 11 to 15 name the first check that failed, and 101 is an exception.
            if (!engine.loadSceneNow("Garage")) _exit(9);
            engine.step();
            // Writing past the limit raises SIGXFSZ, which would end the process by default. Once
            // it is ignored, the write returns an error that the store can handle.
            std::signal(SIGXFSZ, SIG_IGN);
            // Set only after the scene has loaded and stepped, so the limit meets the purchase and
            // not the start of the game. It applies to the child alone.
            const rlimit limit{1, 1};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
            VehicleSelect& select = *engine.scene().findComponent<VehicleSelect>();
            select.BuyVehicle();
            // Nothing of the purchase stands, in memory or on screen, and the player is told.
            code = engine.prefs().readInt("Coins") == 700 ? 0 : 11;
            if (code == 0 && engine.prefs().has("Truck1")) code = 12;
            if (code == 0 && (select.TotalScore->text != "700" || !select.Lock->activeSelf()))
                code = 13;
            // One message names both keys, so the coins and the truck are reported as a single
            // failed save.
            if (code == 0 && log.count("Cannot save 'Coins', 'Truck1'") != 1) code = 14;
            const std::optional<std::string> told = engine.prefs().takeNotice();
            if (code == 0 && (!told || told->find("The truck was not bought") != 0)) code = 15;
        } catch (...) {
            code = 101;
        }
        // The child must not return into the test runner, and _exit also skips the destructors of
        // objects copied from the parent.
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The parent has no size limit and reads the file itself, which checks the saved state as well
    // as the child's memory.
    PreferenceStore reopened = PreferenceStore::openFile(file);
    EXPECT_EQ(reopened.readInt("Coins"), 700);
}

} // namespace
} // namespace hh::test
