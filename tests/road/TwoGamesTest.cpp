// Two games on one data folder at the same time: one drives Level1 to its finish (750
// coins: the reward and the road's coins), the other buys a fuel level in the garage (200
// coins). Whatever the order in which their saves fall, both are kept.
#include "progress/ProgressKeys.hpp"
#include "road/GameRun.hpp"
#include "support/TempFolder.hpp"
#include "support/readFile.hpp"

#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>

namespace hh::test {
namespace {

/// A player with 15400 coins and truck 0 who chose Level1.
void seed(const std::filesystem::path& data) {
    PreferenceStore s = savedProgress(data);
    ASSERT_TRUE(s.writeInt(keys::kCoins, 15400));
    for (const std::string& owned :
         {std::string(keys::kFirstRun), familyKey(keys::kLevel, 0), familyKey(keys::kTruck, 0)})
        ASSERT_TRUE(s.writeInt(owned, keys::kYes));
    ASSERT_TRUE(s.writeInt(keys::kLevelID, 1));
    ASSERT_TRUE(s.writeInt(keys::kCurrentLevelID, 1));
}

int exitCode(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TwoGames, ALevelFinishedAndAPurchaseMadeAtOnceAreBothKept) {
    // The purchase falls early, midway and late in the drive (a drive takes a few tenths of
    // a second headless, the garage a few thousand frames a second).
    for (int buyAt : {60, 300, 700, 1100, 1600, 2400}) {
        SCOPED_TRACE("purchase at frame " + std::to_string(buyAt));
        TempFolder data;
        seed(data.path());
        const auto driveLog = data.path() / "drive.log";
        const auto garageLog = data.path() / "garage.log";
        const pid_t drive =
            spawnGame(data.path(), {"--headless", "--scene", "Level1", "--autodrive"}, driveLog);
        const pid_t garage = spawnGame(
            data.path(),
            {"--headless", "--scene", "MainMenu", "--frames", std::to_string(buyAt + 40), "--ui",
             "2:click:LevelsButton 3:click:Level1Button " + std::to_string(buyAt) +
                 ":call:UpgradeSystem.FuelUpgrade"},
            garageLog);
        ASSERT_GT(drive, 0);
        ASSERT_GT(garage, 0);
        EXPECT_EQ(exitCode(drive), 0) << readFile(driveLog);
        EXPECT_EQ(exitCode(garage), 0) << readFile(garageLog);
        ASSERT_NE(readFile(driveLog).find("result: finished"), std::string::npos)
            << readFile(driveLog);

        const PreferenceStore saved = savedProgress(data.path());
        EXPECT_EQ(saved.readInt(keys::kCoins), 15400 + 750 - 200);
        EXPECT_EQ(saved.readInt(familyKey(keys::kFuel, 0)), 1);
        EXPECT_EQ(saved.readInt(keys::kLevelClearedCount), 1);
        EXPECT_EQ(saved.readInt(familyKey(keys::kFirst, 1)), keys::kYes);
    }
}

} // namespace
} // namespace hh::test
