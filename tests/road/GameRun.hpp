#pragma once
// Runs the game program as a player's device would, on a data folder of its own, and reads
// the progress it saved.

#include "platform/prefs/DataFolder.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "support/ProgramRun.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace hh::test {

using GameRun = ProgramRun;

/// Runs `hillhaul ARGS` with its data in `dataDir`; ARGS is one trusted shell string.
inline GameRun runGame(const std::string& args, const std::filesystem::path& dataDir) {
    return runCommand("'" + std::string(HILLHAUL_BINARY) + "' --data-dir '" + dataDir.string() +
                      "' " + args + " 2>&1");
}

/// Starts `hillhaul --data-dir DIR ARGS...` without waiting for it, its output into `log`;
/// returns its process id (-1 when it could not be started).
inline pid_t spawnGame(const std::filesystem::path& dataDir, std::vector<std::string> args,
                       const std::filesystem::path& log) {
    args.insert(args.begin(), {HILLHAUL_BINARY, "--data-dir", dataDir.string()});
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, HILLHAUL_BINARY, &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

/// The progress saved in `dataDir`, as the next start of the game would read it.
inline PreferenceStore savedProgress(const std::filesystem::path& dataDir) {
    return PreferenceStore::openFile(dataDir / kPreferenceFileName);
}

} // namespace hh::test
