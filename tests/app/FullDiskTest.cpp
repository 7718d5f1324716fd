// Every file a run writes, written where every write fails (a link to /dev/full, a disk with
// no room left): the run ends with the option's own exit code and a message naming the file,
// never 0 and an empty file; so does standard output sent there.
#include "support/ProgramRun.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace hh::test {
namespace {

TEST(FullDisk, EveryFileARunWritesFailsWithItsCodeNamingTheFile) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    TempFolder data;
    const std::filesystem::path at = data.path();
    const auto full = [&](const std::filesystem::path& link) {
        std::filesystem::create_directories(link.parent_path());
        std::filesystem::create_symlink("/dev/full", link);
        return link.string();
    };
    struct Case {
        std::string args;
        std::string file; ///< the link to /dev/full the run writes into
        int code;
    };
    const std::string scene = "--headless --scene TestCourse --frames 4 ";
    const std::string drawn = scene + "--size 64x36 ";
    const Case cases[] = {
        {drawn + "--screenshot '" + full(at / "shot.png") + "'", (at / "shot.png").string(), 5},
        {drawn + "--screenshot-every 2 '" + (at / "every").string() + "'",
         full(at / "every" / "frame-00002.png"), 5},
        {"--attract '" + (at / "attract").string() + "' --size 64x36",
         full(at / "attract" / "01-splash.png"), 5},
        {"--headless --scene Level1 --autodrive --frames 300 --chart '" + full(at / "chart.png") +
             "'",
         (at / "chart.png").string(), 1},
        {scene + "--record '" + full(at / "sound.ogg") + "'", (at / "sound.ogg").string(), 4},
        {scene + "--record '" + full(at / "sound.wav") + "'", (at / "sound.wav").string(), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ProgramRun r = hillhaul(c.args, (at / "data").string());
        EXPECT_EQ(r.code, c.code) << r.output;
        EXPECT_NE(r.output.find("cannot write '" + c.file + "': "), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("No space left on device"), std::string::npos) << r.output;
    }
}

TEST(FullDisk, StandardOutputThatCannotBeWrittenIsAWriteNotSaved) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    TempFolder data;
    ASSERT_EQ(hillhaul("prefs set Coins int 5", data.path().string()).code, 0); // to list
    for (const char* args :
         {"prefs list", "--help", "--headless --scene TestCourse --frames 3 --stats"}) {
        SCOPED_TRACE(args);
        // Standard error to the test, standard output to the full device.
        ProgramRun r = runCommand("env -u DISPLAY -u WAYLAND_DISPLAY HILLHAUL_DATA_DIR='" +
                                  data.path().string() + "' '" + HILLHAUL_BINARY + "' " + args +
                                  " 2>&1 >/dev/full");
        EXPECT_EQ(r.code, 1) << r.output;
        EXPECT_NE(r.output.find("hillhaul: standard output could not be written whole"),
                  std::string::npos)
            << r.output;
    }
}

} // namespace
} // namespace hh::test
