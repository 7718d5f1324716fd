/*
 * Gathers frame times and sums them up once per batch of kEvery frames.
 */
#include "platform/headless/PageFrameStats.hpp"

#include "platform/headless/RunStats.hpp"

#include <cstdio>

namespace hh {

std::optional<std::string> PageFrameStats::addFrame(double stepSeconds,
                                                    std::optional<double> interval) {
    ++frames_;
    steps_.push_back(stepSeconds);
    // The first frame has no interval, so the first batch has 300 steps but 299 intervals.
    if (interval) intervals_.push_back(*interval);
    if (frames_ % kEvery != 0) return std::nullopt;
    char line[200];
    std::snprintf(line, sizeof line,
                  "stats: frames %ld step median %.2f ms p95 %.2f ms frame median %.2f ms p95 "
                  "%.2f ms",
                  frames_, percentile(steps_, 0.5) * 1e3, percentile(steps_, 0.95) * 1e3,
                  percentile(intervals_, 0.5) * 1e3, percentile(intervals_, 0.95) * 1e3);
    // The samples start over but frames_ runs on: the line for 600 covers frames 301 to 600.
    steps_.clear();
    intervals_.clear();
    return std::string(line);
}

} // namespace hh
