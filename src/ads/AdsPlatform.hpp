#pragma once

namespace hh {

/// Whether the game runs on iOS, where the iOS identifiers apply. No build of this game
/// targets iOS, so every component takes its Android (and default) identifiers.
constexpr bool runsOnIos() {
    return false;
}

} // namespace hh
