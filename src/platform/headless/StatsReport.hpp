#pragma once

#include "platform/headless/RunObserver.hpp"
#include "platform/headless/RunStats.hpp"

namespace hh {

/// `--stats`: times the run's start by stage and each frame (every frame is drawn when the
/// run draws at all, to time the drawing too), and prints the closing lines at its end.
class StatsReport : public RunObserver {
public:
    /// Frames of `width` x `height` when the run draws.
    StatsReport(int width, int height) : width_(width), height_(height) {}

    void opened(const RunBackends& backends) override;
    void stageEnded(std::string_view stage) override { stats_.endStage(std::string(stage)); }
    bool drawsFrame(int) const override { return true; }
    void beforeFrame(int) override { frameStart_ = RunStats::Clock::now(); }
    std::optional<ExitCode> afterFrame(Engine& engine, int frame) override;
    std::optional<ExitCode> finish(Engine& engine) override;

private:
    RunStats stats_; ///< its clock starts with the run
    int width_, height_;
    GlRenderer* renderer_ = nullptr; ///< the run's, when it draws
    RunStats::Clock::time_point frameStart_;
};

} // namespace hh
