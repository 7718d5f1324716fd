#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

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

/// Runs `body(i)` in `n` child processes started together: each waits on a pipe until all
/// are forked, then all go at once. Returns each child's exit code in order (what `body`
/// returned, 101 when it threw, -1 when it did not exit normally or could not be started).
template <class Body> std::vector<int> inChildrenAtOnce(int n, Body body) {
    int start[2];
    if (pipe(start) != 0) return std::vector<int>(static_cast<std::size_t>(n), -1);
    std::vector<pid_t> children;
    for (int i = 0; i < n; ++i) {
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            alarm(60);
            close(start[1]);
            char go = 0;
            (void)!read(start[0], &go, 1); // all at once, when the parent lets go
            int code = 100;
            try {
                code = body(i);
            } catch (...) {
                code = 101;
            }
            _exit(code);
        }
        children.push_back(pid);
    }
    close(start[0]);
    close(start[1]); // every child's read returns
    std::vector<int> codes;
    for (pid_t pid : children) {
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid) {
            codes.push_back(-1);
            continue;
        }
        codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return codes;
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
