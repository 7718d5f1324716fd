#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace hh::test {

/// The user an unprivileged step runs as when the tests run as root (who may write anything).
inline constexpr uid_t kUnprivileged = 65534;

/// Runs `body` in a child process and returns its exit code: what `body` returned (0 for
/// all well, a number saying which check failed), 101 when it threw, -1 when the child did
/// not exit normally. The child never returns into the test framework; an alarm ends it
/// should it hang.
template <class Body> int inChild(Body body) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        alarm(30);
        int code = 100;
        try {
            code = body();
        } catch (...) {
            code = 101;
        }
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// In a child: gives up root for kUnprivileged, so that file modes hold for it too. False
/// when that failed.
inline bool dropRoot() {
    if (geteuid() != 0) return true;
    return setgid(kUnprivileged) == 0 && setuid(kUnprivileged) == 0;
}

/// Hands `folder` and everything in it to kUnprivileged when running as root, so that a
/// child that dropped root may read it.
inline void giveToUnprivileged(const std::filesystem::path& folder) {
    if (geteuid() != 0) return;
    (void)!chown(folder.c_str(), kUnprivileged, kUnprivileged);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        (void)!lchown(entry.path().c_str(), kUnprivileged, kUnprivileged);
}

} // namespace hh::test
