#pragma once

#include "platform/app/RunOptions.hpp"
#include "platform/scene/ComponentRegistry.hpp"

#include <filesystem>

namespace hh {

/// Runs the game as the command line asked: a headless run of one scene with the headless
/// twins, printing the engine log. Returns the process exit code (3: the scene was refused).
int runHeadless(const RunOptions& options, ComponentRegistry registry,
                const std::filesystem::path& assetsDir);

/// Starts the game with no arguments. Until the renderer exists it runs the start scene
/// headless for 60 frames.
int runGame(ComponentRegistry registry, const std::filesystem::path& assetsDir);

} // namespace hh
