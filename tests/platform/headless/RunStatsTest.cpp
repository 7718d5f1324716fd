// The figures --stats prints: percentiles by nearest rank, and the closing lines.
#include "platform/headless/RunStats.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hh {
namespace {

TEST(RunStats, PercentilesTakeTheNearestRank) {
    std::vector<double> twenty;
    for (int i = 20; i >= 1; --i)
        twenty.push_back(i); // unsorted on purpose
    struct Case {
        std::vector<double> values;
        double fraction, expected;
    };
    const Case cases[] = {
        {{}, 0.5, 0},           {{7}, 0.5, 7},       {{7}, 0.95, 7},     {{3, 1, 2}, 0.5, 2},
        {{4, 1, 3, 2}, 0.5, 2}, {twenty, 0.95, 19},  {twenty, 1, 20},    {twenty, 0, 1},
        {twenty, 0.96, 20},     {{5, 1, 9}, 1.5, 9}, {{5, 1, 9}, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.values.size() << " values at " << c.fraction);
        EXPECT_EQ(percentile(c.values, c.fraction), c.expected);
    }
}

TEST(RunStats, TheReportSplitsStartupByStageAndEachFrameIntoLogicAndDrawing) {
    RunStats stats;
    stats.endStage("GL context");
    stats.endStage("scene");
    // Ten frames of 10 ms, 8 of them drawing, and one slow frame of 40 ms (30 drawing).
    for (int i = 0; i < 10; ++i)
        stats.addFrame(0.010, 0.008, 12, 3000, 1);
    stats.addFrame(0.040, 0.030, 20, 5000, 2);
    const std::string report = stats.report(1280, 720, 150 * 1024);
    for (const char* part :
         {"stats: startup ", "GL context ", ", scene ", ", first frame ",
          "11 frames: frame median 10.00 ms, p95 40.00 ms", "logic median 2.00 ms, p95 10.00 ms",
          "drawing median 8.00 ms, p95 30.00 ms", "drawn at 1280x720",
          "median 12 draw calls (max 20), 3000 triangles (max 5000), 1 views",
          "peak resident memory 153600 kB (150.0 MiB)"})
        EXPECT_NE(report.find(part), std::string::npos) << part << " in\n" << report;

    // A run that draws nothing says so by leaving the drawing line out.
    RunStats headless;
    headless.addFrame(0.002, 0, 0, 0, 0);
    const std::string quiet = headless.report(0, 0, 1000);
    EXPECT_EQ(quiet.find("drawn at"), std::string::npos) << quiet;
    EXPECT_NE(quiet.find("1 frames: frame median 2.00 ms"), std::string::npos) << quiet;
}

} // namespace
} // namespace hh
