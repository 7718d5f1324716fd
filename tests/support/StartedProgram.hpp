#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace hh::test {

/// The game program running beside the test, for what only a running program shows (how a
/// signal ends it): started without a display and with its data folder given by the
/// environment, its standard output and error read as they come. Killed if it is still
/// running when this object goes.
class StartedProgram {
public:
    /// Starts `program` (HILLHAUL_BINARY unless `wrapper` names a program to start it
    /// through, as `nohup`) with `args`, SIGINT, SIGTERM and SIGHUP as they are by default
    /// (whatever the test's own are), TMPDIR set to `tempDir`.
    StartedProgram(const std::vector<std::string>& args, const std::string& dataDir,
                   const std::string& tempDir, const std::string& wrapper = "") {
        std::vector<std::string> argv;
        if (!wrapper.empty()) argv.push_back(wrapper);
        argv.push_back(HILLHAUL_BINARY);
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string_view entry = *e;
            if (entry.starts_with("DISPLAY=") || entry.starts_with("WAYLAND_DISPLAY=") ||
                entry.starts_with("HILLHAUL_DATA_DIR=") || entry.starts_with("TMPDIR="))
                continue;
            env.emplace_back(entry);
        }
        env.push_back("HILLHAUL_DATA_DIR=" + dataDir);
        env.push_back("TMPDIR=" + tempDir);
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addclose(&files, out[0]);
        posix_spawn_file_actions_adddup2(&files, out[1], 1);
        posix_spawn_file_actions_adddup2(&files, out[1], 2);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int s : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&defaults, s);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        std::vector<char*> a, e;
        for (std::string& s : argv)
            a.push_back(s.data());
        a.push_back(nullptr);
        for (std::string& s : env)
            e.push_back(s.data());
        e.push_back(nullptr);
        if (posix_spawnp(&pid_, a[0], &files, &attributes, a.data(), e.data()) != 0) pid_ = -1;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&files);
        close(out[1]);
        out_ = out[0];
    }
    ~StartedProgram() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    bool started() const { return pid_ > 0; }
    /// Everything it printed so far.
    const std::string& output() const { return output_; }

    /// Waits, reading its output, until `file` exists (its standard output is a pipe, so
    /// what it prints comes in blocks: a file it writes tells how far it is); false when it
    /// ended or `seconds` passed first.
    bool waitForFile(const std::filesystem::path& file, double seconds) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        std::error_code ec;
        while (!std::filesystem::exists(file, ec)) {
            if (Clock::now() >= until || !running()) return false;
            if (!readFor(0.02)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    void signal(int number) { kill(pid_, number); }

    /// Waits for its end, reading what it prints; its exit code, -N when signal N killed it,
    /// or -1000 when it was still running after `seconds` (it is then killed).
    int waitForEnd(double seconds) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (Clock::now() >= until) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
                ended_ = true;
                return -1000;
            }
            if (!readFor(0.05)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ended_ = true;
        while (readFor(0)) {
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

private:
    using Clock = std::chrono::steady_clock;

    /// Whether it has not ended yet (left to waitForEnd to collect).
    bool running() const {
        siginfo_t info{};
        return waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == 0;
    }

    /// Reads what is waiting, up to `seconds` for it; false at the end of its output.
    bool readFor(double seconds) {
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(seconds * 1000)) <= 0) return p.revents == 0;
        char buf[4096];
        const ssize_t n = read(out_, buf, sizeof buf);
        if (n <= 0) return false;
        output_.append(buf, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    bool ended_ = false;
    std::string output_;
};

} // namespace hh::test
