#pragma once

#include "platform/core/Result.hpp"
#include "platform/headless/RunObserver.hpp"

#include <filesystem>
#include <memory>

namespace hh {

/// `--screenshot-every K DIR`: draws every K-th frame offscreen and writes it as
/// DIR/frame-NNNNN.png (NNNNN the frame's number from 1).
class ScreenshotEvery : public RunObserver {
public:
    /// Makes the folder; one that cannot be made gives the option's message.
    static Result<std::unique_ptr<ScreenshotEvery>> make(int every, std::filesystem::path dir);

    std::optional<std::string_view> picturesFor() const override { return "--screenshot-every"; }
    void opened(const RunBackends& backends) override { renderer_ = backends.renderer; }
    bool drawsFrame(int frame) const override { return frame % every_ == 0; }
    std::optional<ExitCode> afterFrame(Engine& engine, int frame) override;

private:
    ScreenshotEvery(int every, std::filesystem::path dir) : every_(every), dir_(std::move(dir)) {}

    int every_;
    std::filesystem::path dir_;
    GlRenderer* renderer_ = nullptr; ///< the run's
};

} // namespace hh
