// A run of the game from its first screen to a cleared level and back, by clicks on the
// menu's buttons and the autopilot in the level, checking the saved progress at each step.
#include "progress/ProgressKeys.hpp"
#include "road/GameRun.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace hh::test {
namespace {

// The splash hands over to the menu at frame 242; the clicks follow it.
constexpr const char* kMenuClicks = "250:click:LevelsButton 252:click:Level1Button "
                                    "254:click:NextButton 256:click:NextButton "
                                    "258:click:BuyButton 260:click:ShopCloseButton "
                                    "262:click:PrevButton 264:click:PrevButton "
                                    "266:click:Paint4Button 268:click:UpgradeButton "
                                    "270:click:EngineUpgradeButton 272:click:SpeedUpgradeButton "
                                    "274:click:FuelUpgradeButton 276:click:EngineUpgradeButton "
                                    "278:click:SpeedUpgradeButton 280:click:ShopCloseButton "
                                    "282:click:UpgradeCloseButton 284:click:PlayButton";
constexpr const char* kWatches = "--watch scene --watch VehicleController2017.enginePower "
                                 "--watch FinishExit/Button.interactable "
                                 "--watch Level2Button/Button.interactable "
                                 "--watch Level3Button/Button.interactable";

std::string roadArgs(const std::string& clicks, int frames = 0) {
    std::string args = "--headless --scene Splash --autodrive --ui '" + clicks + "' " + kWatches;
    if (frames > 0) args += " --frames " + std::to_string(frames);
    return args;
}

int readInt(const PreferenceStore& s, std::string_view prefix, int n) {
    return s.readInt(familyKey(prefix, n));
}

/// The first frame at which the watch line `NAME = VALUE` was printed, or -1.
int frameOf(const std::string& output, const std::string& watch) {
    std::smatch m;
    const std::regex line("frame ([0-9]+) t=[0-9.]+ " + watch);
    return std::regex_search(output, m, line) ? std::stoi(m[1]) : -1;
}

/// Every value the watch `NAME` printed, with its frame, in order.
std::vector<std::pair<int, std::string>> watched(const std::string& output,
                                                 const std::string& name) {
    std::vector<std::pair<int, std::string>> values;
    const std::regex line("frame ([0-9]+) t=[0-9.]+ " + name + " = (.*)");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line);
         it != std::sregex_iterator(); ++it)
        values.emplace_back(std::stoi((*it)[1]), (*it)[2]);
    return values;
}

/// The run ended well, every click was carried out and nothing logged an error.
void expectCleanRun(const GameRun& run) {
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(run.output.find("Error"), std::string::npos) << run.output;
    EXPECT_FALSE(std::regex_search(run.output, std::regex("ui: [^ \n]+: "))) << run.output;
}

TEST(WholeRoad, EachStepOfTheMenuSavesWhatItShould) {
    struct Step {
        const char* what;
        int lastFrame;
        std::function<void(const PreferenceStore&)> check;
    };
    const Step steps[] = {
        {"the splash leads to the menu, which gives the first truck and the starting coins", 245,
         [](const PreferenceStore& s) {
             EXPECT_TRUE(isYes(s, keys::kFirstRun));
             EXPECT_EQ(s.readInt(keys::kCoins), 1400);
             EXPECT_EQ(readInt(s, keys::kTruck, 0), keys::kYes);
             EXPECT_FALSE(s.has(familyKey(keys::kTruck, 2)));
         }},
        {"the levels mode and the first level's button", 253,
         [](const PreferenceStore& s) {
             EXPECT_EQ(s.readInt(keys::kLevelID), 1);
             EXPECT_EQ(s.readInt(keys::kCurrentLevelID), 1);
         }},
        {"the third truck, 5000 coins, is more than the starting coins", 261,
         [](const PreferenceStore& s) {
             EXPECT_EQ(s.readInt(keys::kTruckID), 2);
             EXPECT_FALSE(s.has(familyKey(keys::kTruck, 2)));
             EXPECT_EQ(s.readInt(keys::kCoins), 1400);
         }},
        {"back to the first truck, paint 4 for it", 267,
         [](const PreferenceStore& s) {
             EXPECT_EQ(s.readInt(keys::kTruckID), 0);
             EXPECT_EQ(readInt(s, keys::kTruckColor, 0), 4);
         }},
        {"engine, speed, fuel and engine levels for 300, 250, 200 and 450; the second speed "
         "level costs more than is left",
         281,
         [](const PreferenceStore& s) {
             EXPECT_EQ(readInt(s, keys::kEngine, 0), 2);
             EXPECT_EQ(readInt(s, keys::kSpeed, 0), 1);
             EXPECT_EQ(readInt(s, keys::kFuel, 0), 1);
             EXPECT_EQ(s.readInt(keys::kCoins), 200);
             EXPECT_EQ(s.readInt(keys::kLevelClearedCount), 0);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        TempFolder data;
        GameRun run = runGame(roadArgs(kMenuClicks, step.lastFrame), data.path());
        expectCleanRun(run);
        EXPECT_NE(run.output.find("scene = \"MainMenu\""), std::string::npos) << run.output;
        step.check(savedProgress(data.path()));
    }
}

TEST(WholeRoad, TheUpgradedTruckClearsTheFirstLevelAndTheMenuOpensTheSecond) {
    TempFolder data;
    GameRun drive = runGame(roadArgs(kMenuClicks), data.path());
    expectCleanRun(drive);
    std::smatch result;
    ASSERT_TRUE(std::regex_search(drive.output, result,
                                  std::regex("result: finished time [0-9.]+ coins ([0-9]+)")))
        << drive.output;
    const int coins = std::stoi(result[1]);
    {
        const PreferenceStore s = savedProgress(data.path());
        EXPECT_EQ(s.readInt(keys::kCoins), coins);
        EXPECT_GE(coins, 200 + 550); // what was left, and the finish's reward
        EXPECT_EQ(s.readInt(keys::kLevelCleared), 1);
        EXPECT_EQ(s.readInt(keys::kLevelClearedCount), 1);
        EXPECT_TRUE(isYes(s, familyKey(keys::kFirst, 1))); // a best time is kept
    }
    // The level drove the truck with its engine level 2 (1400 at level 0, 80 more a level).
    const int level = frameOf(drive.output, "scene = \"Level1\"");
    ASSERT_GT(level, 0) << drive.output;
    EXPECT_EQ(frameOf(drive.output, "VehicleController2017.enginePower = 1560"), level);

    // Back to the menu from the finish panel, into the level list: the second level is open.
    const int finish = frameOf(drive.output, "FinishExit/Button.interactable = true");
    ASSERT_GT(finish, level) << drive.output;
    TempFolder again;
    const std::string clicks = std::string(kMenuClicks) + " " + std::to_string(finish + 5) +
                               ":click:FinishExit " + std::to_string(finish + 15) +
                               ":click:LevelsButton";
    GameRun back = runGame(roadArgs(clicks), again.path());
    expectCleanRun(back);
    const auto menus = watched(back.output, "scene");
    ASSERT_FALSE(menus.empty());
    EXPECT_EQ(menus.back().second, "\"MainMenu\"");
    EXPECT_GT(menus.back().first, finish);
    // Shut before the level was cleared, open after; the third stays shut all along.
    const auto second = watched(back.output, "Level2Button/Button.interactable");
    ASSERT_EQ(second.size(), 2u) << back.output;
    EXPECT_EQ(second[0], std::make_pair(250, std::string("false")));
    EXPECT_GT(second[1].first, finish);
    EXPECT_EQ(second[1].second, "true");
    const auto third = watched(back.output, "Level3Button/Button.interactable");
    EXPECT_EQ(third, (std::vector<std::pair<int, std::string>>{{250, "false"},
                                                               {second[1].first, "false"}}));
    EXPECT_EQ(savedProgress(again.path()).readInt(keys::kCoins), coins);
}

} // namespace
} // namespace hh::test
