/*
 * Starts `xdg-open` as a child process to show an address and returns without waiting for it; a
 * failed start is only logged.
 */
#include "app/SystemBrowser.hpp"

#include "platform/core/Log.hpp"

#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace hh {

void openInSystemBrowser(const std::string& url) {
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so strerror is given rc and not errno.
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        logLine("Cannot open '" + url + "' in the browser: " + std::strerror(rc));
        return;
    }
    // Reap the helper when it ends, without holding up the frame.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

} // namespace hh
