#pragma once

#include "platform/headless/ExitCode.hpp"
#include "platform/headless/RunOptions.hpp"
#include "platform/scene/ComponentRegistry.hpp"

#include <filesystem>

namespace hh {

/// Starts the game in a window (the options' start scene, else the first of the build list;
/// their size and --gles) and runs it until it asks to end or the player closes the window.
/// Where no window can be had (no display) it says so in one line and plays the attract demo
/// headless into a new folder under the temporary folder instead, or, when a start scene was
/// named, runs that scene headless for 60 frames on the real devices.
ExitCode runGame(const RunOptions& options, ComponentRegistry registry,
                 const std::filesystem::path& assetsDir);

} // namespace hh
