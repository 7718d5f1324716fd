// The program drawing every frame of a road through the game: the main menu, a click through
// the level list and the garage into the first level (which the chase camera loads once
// more), and a screenshot of the level at the end. Under the sanitizer build the program it
// runs is the sanitized one, so this is the rendered run that must stay clean there.
#include "support/PngImage.hpp"
#include "support/ProgramRun.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace hh::test {
namespace {

TEST(RenderedRun, MenuToLevelDrawsEveryFrameCleanlyAndEndsOnTheLevel) {
    TempFolder data;
    const auto png = data.path() / "level.png";
    const ProgramRun r =
        hillhaul("--scene MainMenu --frames 40 --size 320x180 --stats --watch scene"
                 " --ui '5:click:LevelsButton 7:click:Level1Button 9:click:PlayButton'"
                 " --screenshot '" +
                     png.string() + "'",
                 data.path().string());
    ASSERT_EQ(r.code, 0) << r.output;
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
        EXPECT_EQ(r.output.find(report), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("frame 1 t=0.02 scene = \"MainMenu\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("scene = \"Level1\""), std::string::npos) << r.output;
    // --stats draws all 40 frames, not only the last.
    EXPECT_NE(r.output.find("stats: 40 frames:"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("stats: drawn at 320x180"), std::string::npos) << r.output;

    const PngImage image = PngImage::load(png);
    ASSERT_TRUE(image) << "no PNG at " << png;
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 180);
    // The level's ground under its sky: grass, or the road painted on it (earth colours).
    for (int x = 0; x < image.width; x += 40) {
        const std::uint8_t* sky = image.at(x, 0);
        const std::uint8_t* ground = image.at(x, image.height - 1);
        EXPECT_TRUE(sky[2] > sky[0] && sky[2] > sky[1]) << "sky at column " << x;
        EXPECT_TRUE(std::max(ground[0], ground[1]) > ground[2]) << "ground at column " << x;
    }
}

} // namespace
} // namespace hh::test
