/*
 * Turns a stop signal into a number that the run can poll. The constructor saves the action of
 * each signal before putting in the handler, and the destructor puts the saved ones back. The
 * state is at file scope because a signal handler is a plain function with no object to reach.
 */
#include "platform/headless/StopSignals.hpp"

#include <array>
#include <atomic>

#include <signal.h>

namespace hh {

namespace {

constexpr std::array<int, 3> kStopping = {SIGINT, SIGTERM, SIGHUP};

// Written by the handler, so lock-free (async-signal-safe); any thread may take the signal.
std::atomic<int> received_{0};
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(exitStatus(ExitCode::Hangup) == 128 + SIGHUP &&
              exitStatus(ExitCode::Interrupted) == 128 + SIGINT &&
              exitStatus(ExitCode::Terminated) == 128 + SIGTERM);

// Entry i of both arrays belongs to kStopping[i]; a saved action is put back only where
// installed_[i] is true.
struct sigaction replaced_[kStopping.size()];
bool installed_[kStopping.size()] = {};

extern "C" void onStopSignal(int signal) {
    received_.store(signal, std::memory_order_relaxed);
}

} // namespace

StopSignals::StopSignals() {
    // Cleared before the first handler goes in, so a signal that arrives during the loop is kept.
    received_.store(0);
    for (std::size_t i = 0; i < kStopping.size(); ++i) {
        if (sigaction(kStopping[i], nullptr, &replaced_[i]) != 0) continue;
        // sa_handler is meaningful only without SA_SIGINFO, so the flag is tested first.
        if (!(replaced_[i].sa_flags & SA_SIGINFO) && replaced_[i].sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        // Restarted calls: a signal never fails a write under way. Reset once taken: the
        // second signal of a kind has its default effect.
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        installed_[i] = sigaction(kStopping[i], &action, nullptr) == 0;
    }
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < kStopping.size(); ++i)
        if (installed_[i]) sigaction(kStopping[i], &replaced_[i], nullptr);
    received_.store(0);
}

int StopSignals::received() {
    // Relaxed order is enough, as the number is the whole message and no other data is handed over
    // with it.
    return received_.load(std::memory_order_relaxed);
}

std::string_view StopSignals::name(int signal) {
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

ExitCode StopSignals::exitCode(int signal) {
    switch (signal) {
    case SIGHUP:
        return ExitCode::Hangup;
    case SIGTERM:
        return ExitCode::Terminated;
    default:
        return ExitCode::Interrupted;
    }
}

} // namespace hh
