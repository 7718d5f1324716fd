#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace hh {

/// The value at `fraction` (0..1) of `values` by nearest rank: 0.5 the median, 0.95 the 95th
/// percentile; 0 when there are none.
double percentile(std::vector<double> values, double fraction);

/// The process's peak resident memory so far, in kilobytes.
long peakResidentKilobytes();

/// What `--stats` measures in a run and prints at its end: the startup, split by stage up to
/// the first frame; each frame's wall time, split into the game's logic and the drawing; what
/// the renderer drew; and the peak memory.
class RunStats {
public:
    using Clock = std::chrono::steady_clock;

    /// Starts the startup clock (the start of the run).
    explicit RunStats(Clock::time_point start = Clock::now()) : start_(start), last_(start) {}

    /// Ends a startup stage now: its time is the time since the last stage ended.
    void endStage(std::string name);

    /// One frame: its wall time, the part of it the renderer spent drawing (0 for a frame not
    /// drawn) and what it drew. The first frame also ends the startup.
    void addFrame(double seconds, double drawSeconds, std::int64_t drawCalls,
                  std::int64_t triangles, int views);

    /// The closing lines, each starting "stats: ", for frames of `width` x `height` (0: none
    /// drawn) and the given peak memory.
    std::string report(int width, int height, long peakKilobytes) const;

private:
    struct Stage {
        std::string name;
        double seconds;
    };
    Clock::time_point start_, last_;
    std::vector<Stage> stages_;
    double startup_ = 0; ///< seconds from the start to the end of the first frame
    std::vector<double> frames_, logic_, drawing_;
    std::vector<double> drawCalls_, triangles_, views_;
};

} // namespace hh
