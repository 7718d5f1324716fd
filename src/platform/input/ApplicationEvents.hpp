#pragma once

#include <optional>

namespace hh {

/// What happened to the application itself during one input poll, as a backend reports
/// it: the player closed the window (or the system ends the app), or the application lost
/// the player (focus lost, minimised, sent to the background) or got them back.
struct ApplicationEvents {
    bool quit = false;
    /// The application's state after the poll when it changed: true paused, false back.
    std::optional<bool> paused;
};

} // namespace hh
