// The game on a data folder it can read but not write: a read-only folder (as an unprivileged
// user when the tests run as root), or a disk that takes no more bytes (a file size limit of
// nothing stands in for it). The player plays with the progress saved, is told once that
// nothing will be saved, and cannot buy; the saved progress stays exactly as it was.
#include "progress/ProgressKeys.hpp"
#include "road/GameRun.hpp"
#include "support/ChildProcess.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace hh::test {
namespace {

constexpr const char* kShopping =
    "2:click:LevelsButton 3:click:Level1Button "
    "10:call:UpgradeSystem.EngineUpgrade "
    "20:call:VehicleSelect.NextVehicle 21:call:VehicleSelect.BuyVehicle";

TEST(UnsavedProgress, IsPlayedTheSavedWayAndNothingIsBought) {
    struct Case {
        const char* what;
        bool readOnlyFolder;
        const char* why;
    };
    const Case cases[] = {
        {"a read-only folder", true, "the data folder is read-only"},
        {"a disk that takes no more bytes", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        ::chmod(folder.path().c_str(), 0711);
        const auto data = folder.path() / "data";
        {
            PreferenceStore s = savedProgress(data);
            ASSERT_TRUE(s.writeInt(keys::kCoins, 15400));
            ASSERT_TRUE(s.writeInt(keys::kFirstRun, keys::kYes));
            ASSERT_TRUE(s.writeInt(familyKey(keys::kTruck, 0), keys::kYes));
        }
        std::string prefix;
        if (c.readOnlyFolder) {
            giveToUnprivileged(data);
            ::chmod(data.c_str(), 0500);
            if (geteuid() == 0) prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        } else {
            prefix = "sh -c 'trap \"\" XFSZ; ulimit -f 0; exec \"$0\" \"$@\"' ";
        }
        const GameRun run = runCommand(
            prefix + "'" + HILLHAUL_BINARY + "' --data-dir '" + data.string() +
            "' --headless --scene MainMenu --frames 40 --watch prefs.Coins --watch overlay --ui '" +
            kShopping + "' 2>&1");
        ::chmod(data.c_str(), 0700);
        EXPECT_EQ(run.code, 0) << run.output;
        const std::string& out = run.output;
        EXPECT_NE(out.find("prefs.Coins = 15400"), std::string::npos) << out;
        EXPECT_EQ(out.find("prefs.Coins = ", out.find("prefs.Coins = 15400") + 1),
                  std::string::npos)
            << "the balance never moves: " << out;
        EXPECT_NE(
            out.find("overlay = [\"Progress cannot be saved this session (" + std::string(c.why)),
            std::string::npos)
            << out;
        EXPECT_NE(out.find("overlay = [\"Purchases are off: progress cannot be saved"),
                  std::string::npos)
            << out;

        const PreferenceStore saved = savedProgress(data);
        EXPECT_EQ(saved.readInt(keys::kCoins), 15400);
        EXPECT_FALSE(saved.has(familyKey(keys::kEngine, 0)));
        EXPECT_FALSE(saved.has(familyKey(keys::kTruck, 1)));
    }
}

} // namespace
} // namespace hh::test
