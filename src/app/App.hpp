#pragma once

#include "platform/headless/RunOptions.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/scene/ComponentRegistry.hpp"

#include <filesystem>

namespace hh {

/// The screen the game's scenes are laid out on: on any other, their user interface is
/// scaled to fit (as a whole, keeping its shape).
inline constexpr Vector2 kUiReferenceSize{1280, 720};

/// Runs the game as the command line asked: a headless run of one scene with the headless
/// twins, printing the engine log, or the attract demo (--attract). Returns the process exit
/// code (3: the scene was refused, 6: the attract demo could not go on).
int runHeadless(const RunOptions& options, ComponentRegistry registry,
                const std::filesystem::path& assetsDir);

/// Starts the game in a window (the options' start scene, else the first of the build list;
/// their size and --gles) and runs it until it asks to end or the player closes the window;
/// 0 then. Where no window can be had (no display) it says so in one line and plays the
/// attract demo headless into a new folder under the temporary folder instead, or, when a
/// start scene was named, runs that scene headless for 60 frames.
int runGame(const RunOptions& options, ComponentRegistry registry,
            const std::filesystem::path& assetsDir);

} // namespace hh
