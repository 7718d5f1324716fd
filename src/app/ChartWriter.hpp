#pragma once

#include "platform/headless/RunObserver.hpp"

#include <filesystem>

namespace hh {

/// `--chart FILE.png`: writes the chart of the run the scene's RunRecorder holds (speed,
/// fuel and height over the distance driven) at the end of the run.
class ChartWriter : public RunObserver {
public:
    explicit ChartWriter(std::filesystem::path file) : file_(std::move(file)) {}

    std::optional<ExitCode> finish(Engine& engine) override;

private:
    std::filesystem::path file_;
};

} // namespace hh
