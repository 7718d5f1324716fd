#pragma once

#include "platform/headless/RunObserver.hpp"

#include <string>

namespace hh {

class AutoDriver;

/// `--autodrive`: the autopilot (AutoDriver) as the engine's input, driving the scene's
/// course; the run ends once the level has its outcome, with the driver's closing line.
class Autopilot : public RunObserver {
public:
    void configure(EngineConfig& config) override;
    void started(Engine& engine) override;
    bool done() const override;
    std::optional<ExitCode> finish(Engine& engine) override;
    /// The driver's closing line ("result: finished time 84.20 ...").
    std::string resultLine() const;

private:
    AutoDriver* driver_ = nullptr; ///< owned by the engine, as its input
};

} // namespace hh
