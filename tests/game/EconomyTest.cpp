// The game's economy as its content sets it: the finish rewards and the coins along each
// level's road against the prices of the trucks and the upgrades (docs/economy.md).
#include "support/fieldsOf.hpp"
#include "support/readJson.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hh::test {
namespace {

using Json = nlohmann::json;

/// What a level pays a good drive: the finish's reward, every coin on the road (the objects
/// the generator names Coin0, Coin1, ...) and a cargo level's crate.
struct LevelPay {
    int reward = 0;
    int road = 0;
};

LevelPay payOf(const std::string& level) {
    const Json scene = assetJson("scenes/" + level + ".json");
    LevelPay pay;
    for (const Json& o : scene["objects"]) {
        for (const Json& c : o["components"]) {
            const Json fields = c.value("fields", Json::object());
            if (c["type"] == "FinishTrigger") pay.reward = fields.value("AwardedScore", 0);
            if (c["type"] == "Item") pay.road += fields.value("score", 0);
            const std::string name = o.value("name", "");
            if (c["type"] == "AwardTrigger" && fields.value("itemType", "") == "CoinAward" &&
                name.rfind("Coin", 0) == 0)
                pay.road += fields.value("awardScore", 0);
        }
    }
    return pay;
}

/// The balance after each of the fifteen levels driven well, from the starting coins and
/// with nothing spent: balance[n] is the balance after level n (balance[0] the start).
std::vector<int> balanceCurve(int start) {
    std::vector<int> balance{start};
    for (int n = 1; n <= 15; ++n) {
        const LevelPay pay = payOf("Level" + std::to_string(n));
        balance.push_back(balance.back() + pay.reward + pay.road);
    }
    return balance;
}

TEST(Economy, TheDearestTruckTakesAboutTheFirstTenLevelsOfGoodDriving) {
    const Json menu = assetJson("scenes/MainMenu.json");
    const int start = fieldsOf(menu, "MainUtility")["startingScore"];
    const std::vector<int> prices = fieldsOf(menu, "VehicleSelect")["Values"];
    ASSERT_EQ(start, 1400);
    ASSERT_EQ(prices.size(), 4u);
    EXPECT_EQ(prices[0], 0) << "the first truck is the player's from the start";
    EXPECT_TRUE(std::is_sorted(prices.begin(), prices.end())) << "dearer down the line";
    EXPECT_LE(prices[1], start) << "the starting coins buy the second truck";

    const std::vector<int> balance = balanceCurve(start);
    const int dearest = prices.back();
    EXPECT_LT(balance[7], dearest) << "not before level 8";
    EXPECT_GE(balance[11], dearest) << "by level 11";
    // Each level pays more than the one before it: further on is worth more.
    for (int n = 2; n <= 15; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        EXPECT_GT(payOf("Level" + std::to_string(n)).reward,
                  payOf("Level" + std::to_string(n - 1)).reward);
    }
}

TEST(Economy, UpgradeLevelsCostOneOrTwoFinishesEarlyOnAndRiseSteadily) {
    const Json upgrades = fieldsOf(assetJson("scenes/MainMenu.json"), "UpgradeSystem");
    const LevelPay first = payOf("Level1");
    const LevelPay tenth = payOf("Level10");
    const int earlyFinish = first.reward + first.road;
    const int laterFinish = tenth.reward + tenth.road;
    for (const char* kind : {"enginePrice", "speedPrice", "fuelPrice"}) {
        SCOPED_TRACE(kind);
        const std::vector<int> price = upgrades[kind];
        ASSERT_EQ(price.size(), 10u);
        EXPECT_TRUE(std::is_sorted(price.begin(), price.end()));
        // A balance must exceed a price to buy it.
        EXPECT_LT(price[0], earlyFinish) << "the first level from one early finish";
        for (int level = 0; level < 5; ++level)
            EXPECT_LT(price[level], 2 * earlyFinish) << "level " << level;
        EXPECT_LT(price.back(), 2 * laterFinish) << "the last from two finishes of level 10";
    }
}

} // namespace
} // namespace hh::test
