// The attract demo from outside: without a display the game goes down the road of a first
// run by itself, from the splash through the menus and the garage into the first level and
// to its finish, and leaves pictures of the way in the folder it names.
#include "app/AttractDemo.hpp"
#include "support/ProgramRun.hpp"
#include "support/TempFolder.hpp"
#include "support/readFile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace hh::test {
namespace {

/// The pictures in `dir`, by name.
std::vector<std::string> pictures(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AttractDemo, WithoutADisplayTheGamePlaysItselfIntoAFolderItNames) {
    TempFolder player; // the player's own progress, which the demo must leave alone
    const ProgramRun r = hillhaul("--size 640x360", player.path().string());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("playing the attract demo headless instead"), std::string::npos);
    std::smatch named;
    ASSERT_TRUE(std::regex_search(r.output, named, std::regex("\nscreenshots: (.+)\n")))
        << r.output;
    const std::filesystem::path dir = named[1].str();
    TempFolder cleanUp; // the folder is the demo's; take it away with the test's own
    std::filesystem::rename(dir, cleanUp.path() / "shots");
    const std::filesystem::path shots = cleanUp.path() / "shots";

    EXPECT_NE(r.output.find("result: finished time "), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("attract: click PlayButton:"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(player.path() / "progress.db"));

    // Each screen of the road in order, then the drive, then its end.
    const std::vector<std::string> names = pictures(shots);
    const auto steps = AttractDemo::firstRun();
    ASSERT_GT(names.size(), steps.size() + 2);
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(names[i].substr(3), steps[i].shot + ".png") << names[i];
    EXPECT_EQ(names[steps.size()].substr(3), "drive.png");
    EXPECT_EQ(names.back().substr(3), "finish.png");
    // The pictures differ: the screens change and the truck moves.
    for (std::size_t i = 1; i < names.size(); ++i)
        EXPECT_TRUE(readFile(shots / names[i]) != readFile(shots / names[i - 1])) << names[i];
}

TEST(AttractDemo, GivenAFolderAndAProgressFolderItUsesBoth) {
    TempFolder dir;
    const auto shots = dir.path() / "made" / "here";
    const ProgramRun r = hillhaul("--attract '" + shots.string() + "' --size 640x360 --data-dir '" +
                                      dir.path().string() + "'",
                                  dir.path().string());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("screenshots: " + shots.string() + "\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(shots / "01-splash.png"));
    // The level was cleared in the progress folder given.
    const ProgramRun cleared =
        hillhaul("prefs get LevelClearedCount --data-dir '" + dir.path().string() + "'",
                 dir.path().string());
    EXPECT_EQ(cleared.output, "1\n");
}

} // namespace
} // namespace hh::test
