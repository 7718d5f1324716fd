#pragma once

#include "app/AttractDemo.hpp"
#include "platform/core/Result.hpp"
#include "platform/headless/RunObserver.hpp"

#include <filesystem>
#include <memory>

namespace hh {

struct RunOptions;

/// `--attract DIR`: the attract demo in a headless run. It clicks through the menus as the
/// demo's road says, writes the pictures the demo names into DIR and one of where the run
/// ended, and ends the run when a screen never comes. The demo plays on a progress store of
/// its own, removed after the run, unless the run names a data folder.
class AttractRun : public RunObserver {
public:
    /// Makes DIR and, unless `options` name a data folder, a fresh one that `options` then
    /// name; either that cannot be made gives the option's message.
    static Result<std::unique_ptr<AttractRun>> make(RunOptions& options);
    ~AttractRun() override;
    AttractRun(const AttractRun&) = delete;
    AttractRun& operator=(const AttractRun&) = delete;

    std::optional<std::string_view> picturesFor() const override { return "--attract"; }
    void opened(const RunBackends& backends) override { renderer_ = backends.renderer; }
    void afterInput(Engine& engine) override { demo_.afterInput(engine); }
    bool drawsFrame(int) const override { return demo_.nextShot().has_value(); }
    std::optional<ExitCode> afterFrame(Engine& engine, int frame) override;
    std::optional<ExitCode> finish(Engine& engine) override;

private:
    AttractRun(std::filesystem::path dir, std::filesystem::path progress, float frameTime)
        : demo_(std::move(dir)), progress_(std::move(progress)), frameTime_(frameTime) {}

    AttractDemo demo_;
    std::filesystem::path progress_; ///< the demo's own data folder, removed at the end
    float frameTime_;                ///< of the frame drawn for the picture of the end
    GlRenderer* renderer_ = nullptr; ///< the run's
};

} // namespace hh
