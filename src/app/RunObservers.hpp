#pragma once

#include "platform/headless/ExitCode.hpp"
#include "platform/headless/RunObserver.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace hh {

struct RunOptions;

/// A run that cannot start: the exit code, and the line that says why.
struct RunRefusal {
    ExitCode code;
    std::string message;
};

using RunObserverList = std::vector<std::unique_ptr<RunObserver>>;

/// The observers of a headless run, as `options` ask, in the order the run calls them; for
/// the attract demo `options` are readied too (its start scene and data folder). A script or
/// watch that does not parse, or a folder that cannot be made, refuses the run.
std::variant<RunObserverList, RunRefusal> makeRunObservers(RunOptions& options,
                                                           const std::filesystem::path& assetsDir);

} // namespace hh
