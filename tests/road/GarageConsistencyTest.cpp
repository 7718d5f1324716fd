// The garage and the levels agree on the trucks: the same list in the same order, a price
// for each, price and upgrade tables for every level that can be bought, and each truck's
// paint number and palette those of the menu, and the top speed the garage shows its own.
#include "support/fieldsOf.hpp"
#include "support/readJson.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace hh::test {
namespace {

using Json = nlohmann::json;

TEST(GarageConsistency, TheMenuAndTheFirstLevelOfferTheSameTrucksWithTheirTables) {
    const Json menu = assetJson("scenes/MainMenu.json");
    const Json garage = fieldsOf(menu, "VehicleSelect");
    const Json upgrades = fieldsOf(menu, "UpgradeSystem");
    const Json paints = fieldsOf(menu, "ColorPicker");
    ASSERT_FALSE(garage.is_null() || upgrades.is_null() || paints.is_null());

    const Json trucks = garage["vehicles"];
    ASSERT_GE(trucks.size(), 3u);
    EXPECT_EQ(fieldsOf(assetJson("scenes/Level1.json"), "VehicleSpawner")["vehicles"], trucks);
    ASSERT_EQ(garage["Values"].size(), trucks.size());
    EXPECT_EQ(garage["Values"][0], 0); // the first truck is given

    const int top = upgrades.value("maxUpgradeLevel", 10);
    for (const char* table : {"enginePrice", "speedPrice", "fuelPrice"}) {
        SCOPED_TRACE(table);
        EXPECT_GE(upgrades[table].size(), static_cast<std::size_t>(std::min(top, 10)));
    }
    EXPECT_EQ(paints["Colors"].size(), 8u);

    int upgradable = 0;
    for (std::size_t id = 0; id < trucks.size(); ++id) {
        SCOPED_TRACE(trucks[id].get<std::string>());
        const Json truck = assetJson("templates/" + trucks[id].get<std::string>() + ".json");
        const Json paint = fieldsOf(truck, "ColorLoader");
        ASSERT_FALSE(paint.is_null());
        EXPECT_EQ(paint["CarID"], std::to_string(id));
        EXPECT_EQ(paint["Colors"], paints["Colors"]);
        const Json loader = fieldsOf(truck, "UpgradeLoader");
        // Every truck is upgraded, whichever controller drives it.
        ASSERT_FALSE(loader.is_null());
        ++upgradable;
        for (const char* table : {"enginePower", "maxSpeed", "fuelUpgrade"}) {
            SCOPED_TRACE(table);
            EXPECT_EQ(loader[table].size(), static_cast<std::size_t>(top + 1));
        }
        EXPECT_TRUE(loader.contains("rain"));
        // What the garage's card promises is the truck's own top speed at every level.
        const Json card = fieldsOf(menu, "TruckCard");
        ASSERT_FALSE(card.is_null());
        for (int level = 0; level <= top; ++level)
            EXPECT_NEAR(card["topSpeed"][id].get<float>() +
                            card["speedStep"][id].get<float>() * static_cast<float>(level),
                        loader["maxSpeed"][level].get<float>(), 0.05f)
                << "speed level " << level;
    }
    EXPECT_EQ(upgradable, static_cast<int>(trucks.size()));
}

} // namespace
} // namespace hh::test
