// `hillhaul --screenshot` from outside: the PNG it writes and the options it refuses.
#include "platform/headless/RunOptions.hpp"
#include "support/PngImage.hpp"
#include "support/ProgramRun.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace hh::test {
namespace {

// A camera above a terrain of rolling hills, looking level along it.
constexpr const char* kHills = R"({"objects": [
  {"id": "cam", "name": "Main Camera", "position": [0, 12, -90],
   "components": [{"type": "Camera", "fields": {"isMain": true}}]},
  {"id": "ground", "name": "Terrain", "position": [-100, 0, -100],
   "components": [{"type": "TerrainCollider", "fields": {"resolution": 65, "size": [200, 10, 200],
     "reliefHeight": 3, "reliefWavelength": 30}}]}]})";

// Runs the built program once per GL context on the same scene and judges the picture by two rows:
// row 0 has to be mostly blue, the last row mostly green.
TEST(Screenshot, AHeadlessRunWritesTheLastFrameWithSkyAboveTheTerrain) {
    TempFolder dir;
    const auto scene = dir.path() / "Hills.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program opens it.
    std::ofstream(scene) << kHills;
    const auto png = dir.path() / "shot.png";
    // The leading space in " --gles" matters: the string is appended straight after the quote that
    // closes the PNG path.
    for (const char* context : {"", " --gles"}) {
        SCOPED_TRACE(context);
        // Single quotes keep paths containing spaces whole in the shell, and 2>&1 puts error
        // output into the text printed when the run fails.
        const std::string command = "'" + std::string(HILLHAUL_BINARY) + "' --scene-file '" +
                                    scene.string() + "' --frames 2 --size 80x60 --data-dir '" +
                                    dir.path().string() + "' --screenshot '" + png.string() + "'" +
                                    context + " 2>&1";
        const ProgramRun r = runCommand(command);
        ASSERT_EQ(r.code, 0) << command << "\n" << r.output;
        const PngImage image = PngImage::load(png);
        ASSERT_TRUE(image) << "no PNG at " << png;
        ASSERT_EQ(image.width, 80);
        ASSERT_EQ(image.height, 60);
        // At 80 pixels wide this samples eight columns, x = 0, 10, ... 70.
        for (int x = 0; x < image.width; x += 10) {
            const std::uint8_t* sky = image.at(x, 0);
            const std::uint8_t* ground = image.at(x, image.height - 1);
            EXPECT_TRUE(sky[2] > sky[0] && sky[2] > sky[1]) << "sky at column " << x;
            EXPECT_TRUE(ground[1] > ground[2] && ground[1] > ground[0]) << "ground at column " << x;
        }
        // Both passes write to the same path. Without this, a second run that wrote nothing would
        // still find the first run's picture and pass.
        std::filesystem::remove(png);
    }
}

TEST(Screenshot, EveryKthFrameIsWrittenIntoAFolderItMakes) {
    TempFolder dir;
    const auto scene = dir.path() / "Hills.json";
    std::ofstream(scene) << kHills;
    // Neither "shots" nor "hills" exists yet, so the program has to create two levels of folder.
    const auto shots = dir.path() / "shots" / "hills";
    // Seven frames with K = 3 give pictures at frames 3 and 6. Frame 7 is no multiple of 3, so the
    // last frame leaves none.
    const std::string command = "'" + std::string(HILLHAUL_BINARY) + "' --scene-file '" +
                                scene.string() + "' --frames 7 --size 40x30 --data-dir '" +
                                dir.path().string() + "' --screenshot-every 3 '" + shots.string() +
                                "' 2>&1";
    const ProgramRun r = runCommand(command);
    ASSERT_EQ(r.code, 0) << command << "\n" << r.output;
    std::vector<std::string> written;
    for (const auto& f : std::filesystem::directory_iterator(shots))
        written.push_back(f.path().filename().string());
    // A directory is listed in no particular order. The zero-padded numbers make name order the
    // same as frame order.
    std::sort(written.begin(), written.end());
    // Comparing the whole list also fails on a surplus file, such as one for frame 1 or 7.
    EXPECT_EQ(written, (std::vector<std::string>{"frame-00003.png", "frame-00006.png"}));
    const PngImage image = PngImage::load(shots / "frame-00006.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image.width, 40);
    EXPECT_EQ(image.height, 30);
    EXPECT_GT(image.at(0, 0)[2], image.at(0, 0)[0]) << "sky at the top";
}

// Calls the option parser directly, so no program is started and nothing is drawn.
TEST(Screenshot, OptionsThatAreWrongSayWhy) {
    struct Case {
        std::vector<std::string> args;
        const char* says; ///< empty: accepted
    };
    // In the rows for --screenshot-every, "-3" is still read as K despite its dash and quoted back
    // in the message, while "--gles" after K is not accepted as the folder. The "=5" form takes
    // its folder from the next argument.
    const Case cases[] = {
        {{"--scene", "A", "--screenshot", "a.png"}, ""},
        {{"--headless", "--scene", "A", "--screenshot", "a.png", "--size", "320x200", "--gles"},
         ""},
        {{"--scene", "A", "--screenshot", "a.jpg"}, "--screenshot writes a .png file"},
        {{"--scene", "A", "--screenshot", "a.png", "--size", "320"}, "--size takes WIDTHxHEIGHT"},
        {{"--scene", "A", "--screenshot", "a.png", "--size", "0x200"}, "--size takes"},
        {{"--scene", "A", "--screenshot", "a.png", "--size", "99999x2"}, "--size takes"},
        {{"--headless", "--scene", "A", "--size", "320x200"}, "go with --screenshot"},
        {{"--headless", "--scene", "A", "--gles"}, "go with --screenshot"},
        {{"--screenshot", "a.png"}, "needs --scene NAME or --scene-file PATH"},
        {{"--scene", "A", "--screenshot-every", "5", "shots", "--gles"}, ""},
        {{"--scene", "A", "--screenshot-every=5", "shots", "--screenshot", "a.png"}, ""},
        {{"--scene", "A", "--screenshot-every", "0", "shots"},
         "--screenshot-every takes a whole number of frames from 1, not '0'"},
        {{"--scene", "A", "--screenshot-every", "-3", "shots"}, "not '-3'"},
        {{"--scene", "A", "--screenshot-every", "five", "shots"}, "not 'five'"},
        {{"--scene", "A", "--screenshot-every", "5"}, "--screenshot-every needs K and DIR"},
        {{"--scene", "A", "--screenshot-every", "5", "--gles"}, "needs a folder after K"},
        {{"--scene", "A", "--screenshot-every", "5", "a", "--screenshot-every", "6", "b"},
         "--screenshot-every is given more than once"},
    };
    // A failed ASSERT leaves the whole test, so the rows after it go unchecked; the trace names
    // the arguments of the row at fault.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        auto parsed = RunOptions::parse(c.args);
        if (std::string(c.says).empty()) {
            ASSERT_TRUE(parsed.ok()) << parsed.error();
            // Only one accepted row passes --headless itself; for the others the screenshot
            // options alone must turn it on.
            EXPECT_TRUE(parsed.value().headless);
        } else {
            ASSERT_FALSE(parsed.ok());
            // A substring is enough, which lets a row give just the telling part, such as "--size
            // takes".
            EXPECT_NE(parsed.error().find(c.says), std::string::npos) << parsed.error();
        }
    }
    // The table checks only acceptance, so the parsed numbers are checked here, with unequal sides
    // to show up a swap of width and height.
    auto sized = RunOptions::parse({"--scene", "A", "--screenshot", "a.png", "--size", "320x200"});
    ASSERT_TRUE(sized.ok());
    EXPECT_EQ(sized.value().width, 320);
    EXPECT_EQ(sized.value().height, 200);
    EXPECT_FALSE(sized.value().gles);
}

} // namespace
} // namespace hh::test
