#pragma once

namespace hh {

/// How `hillhaul` ends: its process exit code, one for each way a run or command can end.
enum class ExitCode : int {
    Done = 0,              ///< done (and --help)
    NotSaved = 1,          ///< a write that could not be saved (a prefs write, --chart); `prefs
                           ///< get` of a key that is not there
    WrongArguments = 2,    ///< wrong arguments; the message names the one
    SceneRefused = 3,      ///< the scene cannot be loaded
    SoundNotWritten = 4,   ///< --record: no sound was mixed, or its file cannot be written
    PictureNotWritten = 5, ///< --screenshot, --screenshot-every, --attract: no GL context,
                           ///< or a picture or its folder cannot be written or made
    DemoStuck = 6,         ///< the attract demo met a screen that never came
    // A run a signal ended (see StopSignals), its ends written as at a normal end: 128 + the
    // signal's number, as a shell reports a program the signal killed. A failed end (a
    // picture not written) gives that end's code instead.
    Hangup = 129,      ///< SIGHUP
    Interrupted = 130, ///< SIGINT (Ctrl+C)
    Terminated = 143,  ///< SIGTERM
};

/// The number the process exits with.
constexpr int exitStatus(ExitCode code) {
    return static_cast<int>(code);
}

} // namespace hh
