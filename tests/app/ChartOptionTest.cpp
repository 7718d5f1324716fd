// `hillhaul --chart FILE.png`: the run's chart written at its end as a PNG, and a place it
// could not be written refused before the run.
#include "support/ProgramRun.hpp"
#include "support/TempFolder.hpp"
#include "support/readFile.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return v;
}

TEST(ChartOption, TheDrivenRunsChartIsAPng) {
    TempFolder data;
    const auto png = data.path() / "chart.png";
    ProgramRun r = hillhaul("--headless --scene Level1 --autodrive --chart '" + png.string() + "'",
                            data.path().string());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("result: finished"), std::string::npos) << r.output;
    const std::string bytes = readFile(png);
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(bigEndian(bytes, 16), 800u);
    EXPECT_EQ(bigEndian(bytes, 20), 450u);
    EXPECT_EQ(bytes[25], 6) << "RGBA";
    EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND");
}

TEST(ChartOption, APlaceItCannotBeWrittenIsRefusedBeforeTheRun) {
    TempFolder data;
    const std::string folder = data.path().string();
    struct Case {
        std::string chart;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {folder + "/chart.jpg", 2, "--chart writes a .png file"},
        {folder + "/missing/chart.png", 2, "does not exist"},
        {folder + "/folder.png", 2, "is a folder"},
        // A scene that records no run: nothing to draw, said at the end.
        {folder + "/menu.png", 1, "recorded no run"},
    };
    std::filesystem::create_directory(data.path() / "folder.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart);
        const char* scene = c.code == 1 ? "MainMenu" : "Level1";
        ProgramRun r = hillhaul(std::string("--headless --scene ") + scene +
                                    " --frames 3 --chart '" + c.chart + "'",
                                folder);
        EXPECT_EQ(r.code, c.code) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // Refused before the run: the level never started (its camera asks for the screen).
        if (c.code == 2) {
            EXPECT_EQ(r.output.find("screen: resolution"), std::string::npos) << r.output;
        }
    }
}

} // namespace
} // namespace hh::test
