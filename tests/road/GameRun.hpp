#pragma once
// Runs the game program as a player's device would, on a data folder of its own, and reads
// the progress it saved.

#include "platform/prefs/DataFolder.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "support/ProgramRun.hpp"

#include <filesystem>
#include <string>

namespace hh::test {

using GameRun = ProgramRun;

/// Runs `hillhaul ARGS` with its data in `dataDir`; ARGS is one trusted shell string.
inline GameRun runGame(const std::string& args, const std::filesystem::path& dataDir) {
    return runCommand("'" + std::string(HILLHAUL_BINARY) + "' --data-dir '" + dataDir.string() +
                      "' " + args + " 2>&1");
}

/// The progress saved in `dataDir`, as the next start of the game would read it.
inline PreferenceStore savedProgress(const std::filesystem::path& dataDir) {
    return PreferenceStore::openFile(dataDir / kPreferenceFileName);
}

} // namespace hh::test
