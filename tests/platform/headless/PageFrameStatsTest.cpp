// The browser's --stats line: once every 300 frames, over the frames since the last one.
#include "platform/headless/PageFrameStats.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

TEST(PageFrameStats, OneLineEveryBatchOverThatBatchsFramesAlone) {
    PageFrameStats stats;
    std::optional<std::string> line;
    // Steps of 1..300 ms; the browser's frames 10 ms apart, but for every 20th 40 ms.
    for (int i = 1; i <= PageFrameStats::kEvery; ++i) {
        const std::optional<double> interval =
            i == 1 ? std::nullopt : std::optional<double>(i % 20 == 0 ? 0.040 : 0.010);
        line = stats.addFrame(i / 1000.0, interval);
        if (i < PageFrameStats::kEvery) {
            ASSERT_FALSE(line) << "at frame " << i;
        }
    }
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, "stats: frames 300 step median 150.00 ms p95 285.00 ms frame median "
                     "10.00 ms p95 40.00 ms");
    // The next batch is its own: quick steps, even frames.
    for (int i = 1; i <= PageFrameStats::kEvery; ++i)
        line = stats.addFrame(0.002, 0.0167);
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, "stats: frames 600 step median 2.00 ms p95 2.00 ms frame median 16.70 ms "
                     "p95 16.70 ms");
}

} // namespace
} // namespace hh::test
