#pragma once

#include "platform/app/RunOptions.hpp"
#include "platform/scene/ComponentRegistry.hpp"

#include <filesystem>

namespace hh {

/// Runs the game as the command line asked: a headless run of one scene with the headless
/// twins, printing the engine log. Returns the process exit code (3: the scene was refused).
int runHeadless(const RunOptions& options, ComponentRegistry registry,
                const std::filesystem::path& assetsDir);

/// Starts the game in a window (the options' start scene, else the first of the build list;
/// their size and --gles) and runs it until it asks to end or the player closes the window;
/// 0 then. Where no window can be had (no display) it says so in one line and runs the
/// start scene headless for 60 frames instead.
int runGame(const RunOptions& options, ComponentRegistry registry,
            const std::filesystem::path& assetsDir);

} // namespace hh
