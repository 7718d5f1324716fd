#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace hh::test {

/// How a run of a program ended.
struct ProgramRun {
    int code = -1;      ///< its exit code, -1 when it did not exit normally
    std::string output; ///< standard output and error together
};

/// Runs `command`, one trusted shell line, and collects what it printed (add "2>&1" to the
/// line for standard error too).
inline ProgramRun runCommand(const std::string& command) {
    ProgramRun r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p))
        r.output.append(buf.data(), n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

/// Runs the game program with `args` (one trusted string) and its data folder given by the
/// environment, standard error with standard output. It never sees a display, so a run
/// that would open the game's window runs headless instead.
inline ProgramRun hillhaul(const std::string& args, const std::string& dataDir) {
    return runCommand("env -u DISPLAY -u WAYLAND_DISPLAY HILLHAUL_DATA_DIR='" + dataDir + "' '" +
                      std::string(HILLHAUL_BINARY) + "' " + args + " 2>&1");
}

} // namespace hh::test
