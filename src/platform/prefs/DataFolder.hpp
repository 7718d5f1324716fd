#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace hh {

/// The name of the preference store's file inside the data folder.
inline constexpr std::string_view kPreferenceFileName = "progress.db";

/// The folder that holds the player's data. The first that is set wins: the command-line
/// value (`--data-dir DIR`), the environment variable HILLHAUL_DATA_DIR,
/// `$XDG_DATA_HOME/hillhaul`, `$HOME/.local/share/hillhaul`; `./hillhaul` when none is.
std::filesystem::path dataFolder(std::optional<std::filesystem::path> fromCommandLine);

} // namespace hh
