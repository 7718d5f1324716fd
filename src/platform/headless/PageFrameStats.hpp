#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hh {

/// `--stats` in the browser: the time of each frame's own work (the window loop's step) and
/// the interval between the browser's frames, summed up in one line every kEvery frames:
/// "stats: frames 300 step median 4.10 ms p95 6.02 ms frame median 16.67 ms p95 17.01 ms"
/// (the medians and 95th percentiles of the frames since the last line).
class PageFrameStats {
public:
    static constexpr int kEvery = 300;

    /// One frame: the seconds its step took and the seconds since the browser's last frame
    /// (none for the first). The line when this frame completes a batch of kEvery.
    std::optional<std::string> addFrame(double stepSeconds, std::optional<double> interval);

private:
    long frames_ = 0;
    std::vector<double> steps_, intervals_;
};

} // namespace hh
