#pragma once
// Runs the game program as a player's device would, on a data folder of its own, and reads
// the progress it saved.

#include "platform/prefs/DataFolder.hpp"
#include "platform/prefs/PreferenceStore.hpp"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace hh::test {

struct GameRun {
    int code;
    std::string output; ///< standard output and error together
};

/// Runs `hillhaul ARGS` with its data in `dataDir`; ARGS is one trusted shell string.
inline GameRun runGame(const std::string& args, const std::filesystem::path& dataDir) {
    const std::string command = "'" + std::string(HILLHAUL_BINARY) + "' --data-dir '" +
                                dataDir.string() + "' " + args + " 2>&1";
    GameRun r{-1, {}};
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p))
        r.output.append(buf.data(), n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

/// The progress saved in `dataDir`, as the next start of the game would read it.
inline PreferenceStore savedProgress(const std::filesystem::path& dataDir) {
    return PreferenceStore::openFile(dataDir / kPreferenceFileName);
}

} // namespace hh::test
