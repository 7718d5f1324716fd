/*
 * Collects a run's timings and turns them into the closing "stats:" lines. Stages end one after
 * another against a single moving time point, so up to the first frame their times add up to the
 * startup; the first frame ends the last of them by itself. Each frame then adds one entry to six
 * parallel lists, which the report reduces to medians, 95th percentiles and maxima.
 */
#include "platform/headless/RunStats.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hh {

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    // Nearest rank: the smallest value with at least `fraction` of them at or below it.
    const auto rank = static_cast<std::size_t>(
        std::max(1.0, std::ceil(clamped * static_cast<double>(values.size()))));
    // With 10 values a fraction of 0.5 gives rank 5 and 0.95 gives ceil(9.5) = 10, the largest.
    // The lower bound of 1 keeps the index from going below 0 for a fraction of 0.
    auto nth = values.begin() + static_cast<std::ptrdiff_t>(rank - 1);
    // One value in its sorted place is enough, so there is no full sort. The reordering touches
    // only the by-value copy, and the caller's frame order stays.
    std::nth_element(values.begin(), nth, values.end());
    return *nth;
}

long peakResidentKilobytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_maxrss; // kilobytes on Linux
}

void RunStats::endStage(std::string name) {
    // The clock is read once, so the end of this stage is exactly the start of the next and no
    // time falls between them.
    const Clock::time_point now = Clock::now();
    stages_.push_back({std::move(name), std::chrono::duration<double>(now - last_).count()});
    last_ = now;
}

void RunStats::addFrame(double seconds, double drawSeconds, std::int64_t drawCalls,
                        std::int64_t triangles, int views) {
    // Empty lists mark the first frame, so this must come before the push below. endStage has just
    // moved last_ to now, which the startup is measured to.
    if (frames_.empty()) {
        endStage("first frame");
        startup_ = std::chrono::duration<double>(last_ - start_).count();
    }
    frames_.push_back(seconds);
    // A driver's clock and ours may disagree by a hair: logic never goes below 0.
    logic_.push_back(std::max(0.0, seconds - drawSeconds));
    drawing_.push_back(drawSeconds);
    drawCalls_.push_back(static_cast<double>(drawCalls));
    triangles_.push_back(static_cast<double>(triangles));
    views_.push_back(views);
}

std::string RunStats::report(int width, int height, long peakKilobytes) const {
    std::string out;
    char line[256];
    // Without a frame the startup was never measured, and the memory line is printed alone.
    if (!frames_.empty()) {
        std::snprintf(line, sizeof line,
                      "stats: startup %.3f s to the end of the first frame:", startup_);
        out += line;
        for (std::size_t i = 0; i < stages_.size(); ++i) {
            std::snprintf(line, sizeof line, "%s %s %.3f", i ? "," : "", stages_[i].name.c_str(),
                          stages_[i].seconds);
            out += line;
        }
        out += "\n";
        const auto ms = [](const std::vector<double>& v, double f) {
            return percentile(v, f) * 1e3;
        };
        std::snprintf(line, sizeof line,
                      "stats: %zu frames: frame median %.2f ms, p95 %.2f ms; logic median %.2f "
                      "ms, p95 %.2f ms; drawing median %.2f ms, p95 %.2f ms\n",
                      frames_.size(), ms(frames_, 0.5), ms(frames_, 0.95), ms(logic_, 0.5),
                      ms(logic_, 0.95), ms(drawing_, 0.5), ms(drawing_, 0.95));
        out += line;
        if (width > 0 && height > 0) {
            std::snprintf(line, sizeof line,
                          "stats: drawn at %dx%d: per frame median %.0f draw calls (max %.0f), "
                          "%.0f triangles (max %.0f), %.0f views\n",
                          width, height, percentile(drawCalls_, 0.5), percentile(drawCalls_, 1),
                          percentile(triangles_, 0.5), percentile(triangles_, 1),
                          percentile(views_, 0.5));
            out += line;
        }
    }
    std::snprintf(line, sizeof line, "stats: peak resident memory %ld kB (%.1f MiB)\n",
                  peakKilobytes, static_cast<double>(peakKilobytes) / 1024.0);
    out += line;
    return out;
}

} // namespace hh
