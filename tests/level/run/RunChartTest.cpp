// The end-of-run chart: each line where its data puts it, in its own colour, over the axes.
#include "level/run/RunChart.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

/// 100 m in 101 samples: the speed climbs to its top at 50 m and falls back, the fuel falls
/// from full to empty, the ground is flat at 5 m until 80 m and then rises to 15 m.
RunRecording fixture() {
    RunRecording run;
    for (int i = 0; i <= 100; ++i) {
        RunRecording::Step s;
        s.time = 0.1f * i;
        s.distance = static_cast<float>(i);
        s.speed = 40.0f - std::abs(i - 50) * 0.8f;
        s.fuel = 100.0f - i;
        s.root.position = {0, i <= 80 ? 5.0f : 5.0f + (i - 80) * 0.5f, 0};
        run.add(s, {});
    }
    return run;
}

bool near(const RunChart& c, std::array<int, 2> at, RunChart::Rgba colour) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (c.at(at[0] + dx, at[1] + dy) == colour) return true;
    return false;
}

TEST(RunChart, EachLineIsWhereItsDataPutsIt) {
    const RunChart c = RunChart::draw(fixture(), 300, 160);
    ASSERT_EQ(c.width, 300);
    ASSERT_EQ(c.height, 160);
    ASSERT_EQ(c.rgba.size(), 300u * 160 * 4);
    struct Case {
        const char* what;
        float distance, fraction; ///< where on the chart, the fraction of the line's range
        RunChart::Rgba colour;
    };
    const Case cases[] = {
        {"speed at its top at 50 m", 50, 1.0f, RunChart::kSpeed},
        {"speed from nothing at 0 m", 0, 0.0f, RunChart::kSpeed},
        {"fuel full at the start", 2, 0.98f, RunChart::kFuel},
        {"fuel half at 50 m", 50, 0.5f, RunChart::kFuel},
        {"fuel empty at the end", 100, 0.0f, RunChart::kFuel},
        {"height at the bottom of its range at 40 m", 40, 0.0f, RunChart::kHeight},
        {"height at its top at the end", 100, 1.0f, RunChart::kHeight},
    };
    for (const Case& k : cases)
        EXPECT_TRUE(near(c, c.place(k.distance, k.fraction, 100), k.colour)) << k.what;
    // And not where the data is not: no speed line at the top at the start, no height line
    // halfway up in the flat part.
    EXPECT_FALSE(near(c, c.place(5, 1.0f, 100), RunChart::kSpeed));
    EXPECT_FALSE(near(c, c.place(40, 0.5f, 100), RunChart::kHeight));
    // The axes: along the bottom and up the left side.
    EXPECT_TRUE(near(c, c.place(70, -0.01f, 100), RunChart::kAxes));
    EXPECT_TRUE(near(c, c.place(-0.5f, 0.7f, 100), RunChart::kAxes));
    EXPECT_EQ(c.at(1, 1), RunChart::kBackground);
}

TEST(RunChart, NoRunDrawsTheAxesOnly) {
    const RunChart c = RunChart::draw(RunRecording{}, 64, 40);
    int lines = 0;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const RunChart::Rgba p = c.at(x, y);
            lines += p == RunChart::kSpeed || p == RunChart::kFuel || p == RunChart::kHeight;
        }
    EXPECT_EQ(lines, 0);
    EXPECT_TRUE(near(c, c.place(0.5f, 0, 1), RunChart::kAxes));
}

} // namespace
} // namespace hh::test
