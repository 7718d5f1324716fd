#pragma once

#include "platform/headless/RunObserver.hpp"

#include <filesystem>

namespace hh {

/// `--screenshot FILE.png`: draws the run's last frame offscreen and writes it to FILE; a run
/// the autopilot or a stop signal ended early is pictured at the frame it ended on (the run
/// draws the frame a signal ends).
class FinalScreenshot : public RunObserver {
public:
    FinalScreenshot(std::filesystem::path file, int frames, float frameTime)
        : file_(std::move(file)), frames_(frames), frameTime_(frameTime) {}

    std::optional<std::string_view> picturesFor() const override { return "--screenshot"; }
    void opened(const RunBackends& backends) override { renderer_ = backends.renderer; }
    bool drawsFrame(int frame) const override { return frame == frames_; }
    std::optional<ExitCode> finish(Engine& engine) override;

private:
    std::filesystem::path file_;
    int frames_;                     ///< the run's last frame
    float frameTime_;                ///< of the frame drawn when the run ended early
    GlRenderer* renderer_ = nullptr; ///< the run's
};

} // namespace hh
