// The garage's upgrade panel: levels and prices of the truck on display, and purchases.
#include "menu/UpgradeSystem.hpp"
#include "platform/ui/Label.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"
#include "support/TestWorld.hpp"
#include "support/WriteLock.hpp"
#include "support/objectNamed.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace hh::test {
namespace {

// Prices rise by 100 a level from 1000 (engine), 2000 (speed) and 3000 (fuel).
std::string garage(int maxUpgradeLevel = 10) {
    // The tests look objects up by name, while the component's fields refer to them by id. A
    // price's index is the level already reached, so ten prices cover the steps from level 0 to
    // level 10. Shop and UpgradePanel start inactive, so finding one active means the code under
    // test opened it.
    std::string json = R"({"objects": [
    {"id": "score", "name": "Score", "components": [{"type": "Label"}]},
    {"id": "eng", "name": "EngineTXT", "components": [{"type": "Label"}]},
    {"id": "spd", "name": "SpeedTXT", "components": [{"type": "Label"}]},
    {"id": "fue", "name": "FuelTXT", "components": [{"type": "Label"}]},
    {"id": "engP", "name": "EnginePrice", "components": [{"type": "Label"}]},
    {"id": "spdP", "name": "SpeedPrice", "components": [{"type": "Label"}]},
    {"id": "fueP", "name": "FuelPrice", "components": [{"type": "Label"}]},
    {"id": "shop", "name": "Shop", "active": false},
    {"id": "panel", "name": "UpgradePanel", "active": false},
    {"id": "up", "name": "Upgrades", "components": [{"type": "UpgradeSystem", "fields": {
        "maxUpgradeLevel": )" +
                       std::to_string(maxUpgradeLevel) + R"(,
        "ScoreTXT": {"object": "score"}, "EngineTXT": {"object": "eng"},
        "SpeedTXT": {"object": "spd"}, "FuelTXT": {"object": "fue"},
        "enginePrice": [1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900],
        "speedPrice": [2000, 2100, 2200, 2300, 2400, 2500, 2600, 2700, 2800, 2900],
        "fuelPrice": [3000, 3100, 3200, 3300, 3400, 3500, 3600, 3700, 3800, 3900],
        "enginePriceText": {"object": "engP"}, "speedPriceText": {"object": "spdP"},
        "fuelPriceText": {"object": "fueP"}, "Shop": {"object": "shop"}}}]}]})";
    return json;
}

/// Stores a balance and the levels of truck `truck` (owned), and shows it in the garage.
void store(PreferenceStore& prefs, int coins, int truck, int engine, int speed, int fuel) {
    ASSERT_TRUE(prefs.writeInt("Coins", coins));
    // With several calls the last one decides both the truck on display and the balance.
    ASSERT_TRUE(prefs.writeInt("TruckID", truck));
    // The value 3 marks a truck as owned; without it the panel sells nothing for that truck.
    ASSERT_TRUE(prefs.writeInt("Truck" + std::to_string(truck), 3));
    ASSERT_TRUE(prefs.writeInt("Engine" + std::to_string(truck), engine));
    ASSERT_TRUE(prefs.writeInt("Speed" + std::to_string(truck), speed));
    ASSERT_TRUE(prefs.writeInt("Fuel" + std::to_string(truck), fuel));
}

// Tests write the preferences through `world` before calling load(), because the panel fills its
// labels from them when the scene starts.
struct Garage {
    TestWorld world;
    void load(int maxUpgradeLevel = 10) {
        world.load(garage(maxUpgradeLevel), "Garage");
        world.step(1);
    }
    UpgradeSystem& panel() { return *world.scene().findComponent<UpgradeSystem>(); }
    SceneObject& object(std::string_view name) { // inactive ones too
        return objectNamed(world.scene(), name);
    }
    std::string text(std::string_view name) { return object(name).component<Label>()->text; }
    bool shopShown() { return object("Shop").activeSelf(); }
};

TEST(UpgradeSystem, ShowsLevelsAndPricesOfTheTruckOnDisplay) {
    struct Case {
        int max, engine, speed, fuel;
        const char *engineText, *enginePrice, *speedPrice, *fuelPrice;
    };
    for (Case c : {
             // Level 9 is the last with a price, entry 9 of its table, and level 10 reads
             // "Completed". With a top level of 7 the engine is completed at 7 although the table
             // still holds 1700 for that level.
             Case{10, 0, 0, 0, "0 /10", "1000 $", "2000 $", "3000 $"}, // never upgraded
             Case{10, 3, 9, 10, "3 /10", "1300 $", "2900 $", "Completed"},
             Case{7, 7, 6, 0, "7 /7", "Completed", "2600 $", "3000 $"}, // a lower top level
         }) {
        SCOPED_TRACE(c.engineText);
        Garage g;
        store(g.world.prefs(), 4321, 2, c.engine, c.speed, c.fuel);
        g.load(c.max);
        // The panel's fields hold the levels it last read, and they must agree with the labels.
        EXPECT_EQ(g.panel().tEngine, c.engine);
        EXPECT_EQ(g.panel().tSpeed, c.speed);
        EXPECT_EQ(g.panel().tFuel, c.fuel);
        EXPECT_EQ(g.text("Score"), "4321");
        EXPECT_EQ(g.text("EngineTXT"), c.engineText);
        EXPECT_EQ(g.text("SpeedTXT"), std::to_string(c.speed) + " /" + std::to_string(c.max));
        EXPECT_EQ(g.text("FuelTXT"), std::to_string(c.fuel) + " /" + std::to_string(c.max));
        EXPECT_EQ(g.text("EnginePrice"), c.enginePrice);
        EXPECT_EQ(g.text("SpeedPrice"), c.speedPrice);
        EXPECT_EQ(g.text("FuelPrice"), c.fuelPrice);
    }
}

TEST(UpgradeSystem, APurchaseNeedsMoreCoinsThanThePrice) {
    struct Case {
        const char* kind;
        // A member pointer lets one test body run all three purchases.
        void (UpgradeSystem::*buy)();
        int price;
        const char *levelLabel, *priceLabel;
        bool logsLevel;
    };
    for (Case c :
         {Case{"Engine", &UpgradeSystem::EngineUpgrade, 1000, "EngineTXT", "EnginePrice", true},
          Case{"Speed", &UpgradeSystem::SpeedUpgrade, 2000, "SpeedTXT", "SpeedPrice", true},
          Case{"Fuel", &UpgradeSystem::FuelUpgrade, 3000, "FuelTXT", "FuelPrice", false}}) {
        SCOPED_TRACE(c.kind);
        LogCapture log;
        Garage g;
        // The balance equals the price exactly, the edge where a "not less than" comparison would
        // wrongly sell.
        store(g.world.prefs(), c.price, 0, 0, 0, 0);
        g.load();
        (g.panel().*c.buy)();
        EXPECT_TRUE(g.shopShown()) << "a balance equal to the price is not enough";
        EXPECT_EQ(g.world.prefs().readInt(std::string(c.kind) + "0"), 0);
        EXPECT_EQ(g.world.prefs().readInt("Coins"), c.price);
        // The level before the attempt, as one line, for engine and speed only.
        EXPECT_EQ(log.lines(),
                  c.logsLevel ? std::vector<std::string>{"0"} : std::vector<std::string>{});

        // The refused attempt opened the shop, so it is closed by hand; otherwise the check after
        // the second attempt could not tell whether that one opened it.
        g.object("Shop").setActive(false);
        // The balance changes in the store without a reload, so the purchase has to read it
        // afresh. One coin above the price is enough and is all that remains.
        ASSERT_TRUE(g.world.prefs().writeInt("Coins", c.price + 1));
        (g.panel().*c.buy)();
        EXPECT_FALSE(g.shopShown());
        EXPECT_EQ(g.world.prefs().readInt(std::string(c.kind) + "0"), 1);
        EXPECT_EQ(g.world.prefs().readInt("Coins"), 1);
        EXPECT_EQ(g.text("Score"), "1");
        EXPECT_EQ(g.text(c.levelLabel), "1 /10");
        // The label moves on to the price of the next level: for the engine, 1000 paid and 1100
        // shown.
        EXPECT_EQ(g.text(c.priceLabel), std::to_string(c.price + 100) + " $");
    }
}

TEST(UpgradeSystem, TheTopLevelIsCompletedAndSellsNoFurther) {
    Garage g;
    // Engine level 9 leaves one step to buy, at 1900, which brings the balance from 100000 to
    // 98100.
    store(g.world.prefs(), 100000, 0, 9, 0, 0);
    g.load();
    g.panel().EngineUpgrade();
    EXPECT_EQ(g.world.prefs().readInt("Engine0"), 10);
    EXPECT_EQ(g.text("EngineTXT"), "10 /10");
    EXPECT_EQ(g.text("EnginePrice"), "Completed");
    EXPECT_EQ(g.world.prefs().readInt("Coins"), 100000 - 1900);

    // Counted after the successful purchase, so the refused one is shown to add no key to the
    // store.
    auto before = g.world.prefs().entries().size();
    g.panel().EngineUpgrade();
    EXPECT_EQ(g.world.prefs().readInt("Engine0"), 10);
    EXPECT_EQ(g.world.prefs().readInt("Coins"), 100000 - 1900);
    EXPECT_EQ(g.world.prefs().entries().size(), before);
    // At the top level the refusal has nothing to do with coins, so the shop stays closed.
    EXPECT_FALSE(g.shopShown());
}

// The panel was filled for truck 0; the player browses to truck 1 and buys. The purchase
// builds on truck 1's own level, and truck 0 keeps what it had.
TEST(UpgradeSystem, APurchaseAfterBrowsingRaisesTheDisplayedTrucksOwnLevel) {
    Garage g;
    // Truck 1 is stored first and truck 0 last, which leaves TruckID at 0 for the load.
    store(g.world.prefs(), 100000, 1, 5, 5, 5);
    store(g.world.prefs(), 100000, 0, 2, 2, 2);
    g.load();
    ASSERT_EQ(g.panel().tEngine, 2);
    // The scene is not reloaded, so the panel still holds truck 0's level 2. Building on that
    // would store 3 for truck 1 instead of 6.
    ASSERT_TRUE(g.world.prefs().writeInt("TruckID", 1));
    g.panel().EngineUpgrade();
    g.panel().FuelUpgrade();
    EXPECT_EQ(g.world.prefs().readInt("Engine1"), 6);
    EXPECT_EQ(g.world.prefs().readInt("Fuel1"), 6);
    EXPECT_EQ(g.world.prefs().readInt("Engine0"), 2);
    // Level 5 is the starting point for both purchases, so entry 5 of each table is paid: 1500 for
    // the engine and 3500 for the fuel.
    EXPECT_EQ(g.world.prefs().readInt("Coins"), 100000 - 1500 - 3500);
    EXPECT_EQ(g.text("EngineTXT"), "6 /10");
    EXPECT_EQ(g.text("EnginePrice"), "1600 $");
}

TEST(UpgradeSystem, ATruckNotOwnedCanBeNeitherUpgradedNorOpened) {
    Garage g;
    store(g.world.prefs(), 100000, 0, 0, 0, 0);
    ASSERT_TRUE(g.world.prefs().writeInt("Truck1", 7)); // anything but 3 is not owned
    g.load();
    SceneObject& panel = g.object("UpgradePanel");
    // Truck 1 has a stored value other than 3, and truck 2 has no ownership key at all. Both count
    // as not owned, and with 100000 coins the price cannot be the reason for the refusal.
    for (int truck : {1, 2}) {
        SCOPED_TRACE(truck);
        ASSERT_TRUE(g.world.prefs().writeInt("TruckID", truck));
        auto before = g.world.prefs().entries().size();
        g.panel().EngineUpgrade();
        g.panel().SpeedUpgrade();
        g.panel().FuelUpgrade();
        g.panel().ToggleUpgradeMenu(Ref<SceneObject>(&panel));
        EXPECT_EQ(g.world.prefs().entries().size(), before);
        EXPECT_EQ(g.world.prefs().readInt("Coins"), 100000);
        EXPECT_FALSE(panel.activeSelf());
    }
    // Back on the owned truck, the same call opens the panel and a second call closes it, so the
    // refusals above came from ownership alone.
    ASSERT_TRUE(g.world.prefs().writeInt("TruckID", 0));
    g.panel().ToggleUpgradeMenu(Ref<SceneObject>(&panel));
    EXPECT_TRUE(panel.activeSelf());
    g.panel().ToggleUpgradeMenu(Ref<SceneObject>(&panel));
    EXPECT_FALSE(panel.activeSelf());
}

// The lock is held past the store's timeout: the purchase is not made, in the file, in memory
// or on screen, and the player is told; once the lock is free, the same click buys.
TEST(UpgradeSystem, APurchaseThatCannotBeSavedIsNotMade) {
    TempFolder folder;
    const auto file = folder.path() / "progress.db";
    LogCapture log;
    // The engine is built directly here, with a store backed by a file, so that a second
    // connection can block its writes.
    EngineConfig config;
    config.assetsDir = HILLHAUL_ASSETS_DIR;
    config.prefs = std::make_unique<PreferenceStore>(PreferenceStore::openFile(file));
    Engine engine(std::move(config), registerAllComponents());
    store(engine.prefs(), 29400, 0, 0, 0, 0);
    ASSERT_TRUE(engine.loadSceneTextNow(garage(), "Garage"));
    engine.step(1);
    UpgradeSystem& panel = *engine.scene().findComponent<UpgradeSystem>();
    auto text = [&](std::string_view name) {
        return objectNamed(engine.scene(), name).component<Label>()->text;
    };
    {
        // The lock lasts until the end of this block, so the later purchase finds the file free.
        WriteLock other(file);
        ASSERT_TRUE(other.held());
        panel.EngineUpgrade();
    }
    EXPECT_EQ(engine.prefs().readInt("Coins"), 29400);
    EXPECT_EQ(engine.prefs().readInt("Engine0"), 0);
    // The level in memory must not run ahead of the store, or the next purchase would start from a
    // level never paid for.
    EXPECT_EQ(panel.tEngine, 0);
    EXPECT_EQ(text("Score"), "29400");
    EXPECT_EQ(text("EngineTXT"), "0 /10");
    EXPECT_EQ(text("EnginePrice"), "1000 $");
    EXPECT_EQ(log.count("Cannot save a change"), 1);
    const std::optional<std::string> told = engine.prefs().takeNotice();
    ASSERT_TRUE(told);
    // rfind with position 0 matches only at the start, so this checks how the notice begins and
    // leaves the rest of its wording open.
    EXPECT_EQ(told->rfind("The engine upgrade was not bought", 0), 0u) << *told;
    EXPECT_EQ(log.count("The engine upgrade was not bought"), 1);
    {
        // A second store opened on the same file reads what was really written, not what the
        // engine's store holds in memory.
        PreferenceStore saved = PreferenceStore::openFile(file);
        EXPECT_EQ(saved.readInt("Coins"), 29400);
        // Passes when the key is absent as well as when it is 0, since both mean no upgrade.
        EXPECT_FALSE(saved.has("Engine0") && saved.readInt("Engine0") != 0);
    }

    // The refused attempt charged nothing, so this one pays 1000 from the full 29400 and leaves
    // 28400.
    panel.EngineUpgrade();
    EXPECT_EQ(text("Score"), "28400");
    EXPECT_EQ(text("EngineTXT"), "1 /10");
    // Opened again after the purchase, to show that the balance and the level both reached the
    // file.
    PreferenceStore saved = PreferenceStore::openFile(file);
    EXPECT_EQ(saved.readInt("Coins"), 28400);
    EXPECT_EQ(saved.readInt("Engine0"), 1);
}

} // namespace
} // namespace hh::test
