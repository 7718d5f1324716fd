// The program drawing every frame of a road through the game: the main menu, a click through
// the level list and the garage into the first level (which the chase camera loads once
// more), and a screenshot of the level at the end. Under the sanitizer build the program it
// runs is the sanitized one, so this is the rendered run that must stay clean there.
#include "support/ProgramRun.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include <memory>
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

    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(png.string().c_str(), &w, &h, &channels, 3), stbi_image_free);
    ASSERT_TRUE(pixels) << "no PNG at " << png;
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 180);
    // The level's ground under its sky: grass or the dirt road, blue the least of it.
    const auto at = [&](int x, int y) { return pixels.get() + (y * w + x) * 3; };
    for (int x = 0; x < w; x += 40) {
        const stbi_uc* sky = at(x, 0);
        const stbi_uc* ground = at(x, h - 1);
        EXPECT_TRUE(sky[2] > sky[0] && sky[2] > sky[1]) << "sky at column " << x;
        EXPECT_TRUE(ground[2] < ground[0] && ground[2] < ground[1]) << "ground at column " << x;
    }
}

} // namespace
} // namespace hh::test
