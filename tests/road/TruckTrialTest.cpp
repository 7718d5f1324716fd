// Every truck of the garage on the proving ground, made from its own template with the
// upgrade levels in the store: it reaches the top speed it is sold with, sounds like the
// others, slows in a swamp, and every upgrade the garage sells it does what it says.
#include "app/TruckTrial.hpp"
#include "support/readJson.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace hh::test {
namespace {

const std::filesystem::path kAssets = HILLHAUL_ASSETS_DIR;

std::vector<std::string> trucks() {
    Result<std::vector<std::string>> names = garageTrucks(kAssets);
    EXPECT_TRUE(names.ok()) << names.error();
    return names ? names.value() : std::vector<std::string>{};
}

TruckFigures trial(const TruckSetup& setup) {
    Result<TruckFigures> r = runTruckTrial(setup, kAssets);
    EXPECT_TRUE(r.ok()) << r.error();
    return r ? r.value() : TruckFigures{};
}

/// The top speed (mph) a truck is sold with: its upgrade table's first entry.
double statedTopSpeed(const std::string& truck) {
    const nlohmann::json t = readJson(kAssets / "templates" / (truck + ".json"));
    for (const auto& c : t["objects"][0]["components"])
        if (c["type"] == "UpgradeLoader") return c["fields"]["maxSpeed"][0].get<double>();
    ADD_FAILURE() << truck << " carries no upgrade tables";
    return 0;
}

/// Whether the truck drives on `TruckController` (one driven axle).
bool oneDrivenAxle(const std::string& truck) {
    const nlohmann::json t = readJson(kAssets / "templates" / (truck + ".json"));
    for (const auto& c : t["objects"][0]["components"])
        if (c["type"] == "TruckController") return true;
    return false;
}

/// The upgrade kinds the garage sells: every truck on show can be raised in each of them.
std::vector<std::string> kindsSold() {
    const nlohmann::json menu = readJson(kAssets / "scenes" / "MainMenu.json");
    std::vector<std::string> kinds;
    for (const auto& o : menu["objects"])
        for (const auto& c : o.value("components", nlohmann::json::array()))
            if (c["type"] == "UpgradeSystem")
                for (const char* kind : {"engine", "speed", "fuel"})
                    if (c["fields"].contains(std::string(kind) + "Price")) kinds.emplace_back(kind);
    return kinds;
}

TEST(TruckTrial, EveryTruckReachesItsTopSpeedSoundsLikeTheOthersAndSlowsInASwamp) {
    const std::vector<std::string> names = trucks();
    ASSERT_GE(names.size(), 4u);
    std::vector<TruckFigures> figures;
    for (int t = 0; t < static_cast<int>(names.size()); ++t) {
        TruckSetup setup;
        setup.truck = t;
        setup.swamp = true;
        figures.push_back(trial(setup));
    }
    for (std::size_t t = 0; t < names.size(); ++t) {
        SCOPED_TRACE(names[t]);
        const TruckFigures& f = figures[t];
        const double stated = statedTopSpeed(names[t]);
        EXPECT_NEAR(f.topSpeedMph, stated, stated * 0.1) << "on the flat, as sold";
        // The engine's note sits where the other trucks' notes sit, standing and at speed.
        double lowest = 1e9, highest = 0;
        for (std::size_t o = 0; o < names.size(); ++o)
            if (o != t) {
                lowest = std::min({lowest, figures[o].idlePitch, figures[o].cruisePitch});
                highest = std::max({highest, figures[o].idlePitch, figures[o].cruisePitch});
            }
        EXPECT_GE(f.cruisePitch, lowest * 0.8);
        EXPECT_LE(f.cruisePitch, highest * 1.25);
        EXPECT_GE(f.idlePitch, lowest * 0.8);
        EXPECT_LE(f.idlePitch, highest * 1.25);
        EXPECT_GT(f.leavingSwampMph, 0) << "it went through the swamp";
        EXPECT_LT(f.inSwampMph, f.beforeSwampMph) << "slower inside";
        EXPECT_LT(f.leavingSwampMph, f.beforeSwampMph * 0.95) << "and slower still at its end";
    }
}

TEST(TruckTrial, EveryUpgradeTheGarageSellsBeatsLevelZeroOnWhatItIsFor) {
    const std::vector<std::string> names = trucks();
    const std::vector<std::string> kinds = kindsSold();
    ASSERT_EQ(kinds.size(), 3u) << "the garage sells engine, speed and fuel";
    struct Case {
        std::string kind;
        double (*measure)(const TruckFigures&);
        bool higherIsBetter;
        double margin; ///< level 10 against level 0, at least
    };
    const auto toFifty = [](const TruckFigures& f) { return f.secondsTo50Kmh; };
    const auto top = [](const TruckFigures& f) { return f.topSpeedMph; };
    const auto fuel = [](const TruckFigures& f) { return f.fuelPerKm; };
    // More engine is a quicker start; a truck with one driven axle spins that axle's tyres
    // at the start whatever the engine, so its engine shows in the top speed instead.
    const std::vector<Case> twoAxles = {
        {"engine", toFifty, false, 0.85}, {"speed", top, true, 1.1}, {"fuel", fuel, false, 0.8}};
    const std::vector<Case> oneAxle = {
        {"engine", top, true, 1.1}, {"speed", top, true, 1.1}, {"fuel", fuel, false, 0.8}};
    for (int t = 0; t < static_cast<int>(names.size()); ++t) {
        TruckSetup stock;
        stock.truck = t;
        const TruckFigures base = trial(stock);
        for (const Case& c :
             oneDrivenAxle(names[static_cast<std::size_t>(t)]) ? oneAxle : twoAxles) {
            SCOPED_TRACE(names[static_cast<std::size_t>(t)] + " " + c.kind);
            TruckSetup raised = stock;
            (c.kind == "engine"  ? raised.engine
             : c.kind == "speed" ? raised.speed
                                 : raised.fuel) = 10;
            const double before = c.measure(base);
            const double after = c.measure(trial(raised));
            ASSERT_GT(before, 0);
            ASSERT_GT(after, 0);
            if (c.higherIsBetter)
                EXPECT_GT(after, before * c.margin);
            else
                EXPECT_LT(after, before * c.margin);
        }
    }
}

} // namespace
} // namespace hh::test
