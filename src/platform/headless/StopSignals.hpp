#pragma once

#include "platform/headless/ExitCode.hpp"

#include <string_view>

namespace hh {

/// Ctrl+C (SIGINT), SIGTERM and SIGHUP as a request to end: while one lives, each of them
/// only sets a flag, which the run loops read once a frame and then end as a closed window
/// does (the frame ends, the observers' ends are written, the scene is destroyed). A second
/// signal of the same kind ends the process at once, for a run stuck outside its frames. A
/// signal the process was started ignoring (nohup's SIGHUP, a background job's SIGINT) stays
/// ignored. One lives at a time, in main.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    /// The signal that asked to stop, or 0. Set by the handler; safe to read anywhere.
    static int received();
    /// "SIGINT", "SIGTERM" or "SIGHUP".
    static std::string_view name(int signal);
    /// How a run that `signal` ended exits: 128 + the signal's number, as shells report it.
    static ExitCode exitCode(int signal);
};

} // namespace hh
