// The first level driven by the autopilot with each truck of the garage, as bought and fully
// upgraded: every one reaches the finish and clears the level.
#include "progress/ProgressKeys.hpp"
#include "road/GameRun.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <string>

namespace hh::test {
namespace {

TEST(Level1Drive, EveryTruckFinishesAtTheLowestAndTheHighestUpgrades) {
    for (int truck : {0, 1, 2, 3}) {
        for (int level : {0, 10}) {
            SCOPED_TRACE("truck " + std::to_string(truck) + " upgrades " + std::to_string(level));
            TempFolder data;
            {
                PreferenceStore s = savedProgress(data.path());
                ASSERT_TRUE(s.writeInt(keys::kTruckID, truck).ok());
                for (std::string_view key : {keys::kLevelID, keys::kCurrentLevelID})
                    ASSERT_TRUE(s.writeInt(key, 1).ok());
                for (std::string_view kind : {keys::kEngine, keys::kSpeed, keys::kFuel})
                    ASSERT_TRUE(s.writeInt(familyKey(kind, truck), level).ok());
            }
            GameRun run = runGame("--headless --scene Level1 --autodrive", data.path());
            ASSERT_EQ(run.code, 0) << run.output;
            EXPECT_NE(run.output.find("result: finished time "), std::string::npos) << run.output;
            EXPECT_EQ(run.output.find("Error"), std::string::npos) << run.output;
            EXPECT_EQ(savedProgress(data.path()).readInt(keys::kLevelClearedCount), 1);
        }
    }
}

} // namespace
} // namespace hh::test
