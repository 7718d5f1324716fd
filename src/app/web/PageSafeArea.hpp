#pragma once

#include "platform/ui/UiScreen.hpp"

#include <optional>

namespace hh {

/// The page's safe-area insets (the browser's `env(safe-area-inset-*)`, in the canvas's CSS
/// pixels, which are the game's screen pixels), or none when the browser gives none (all
/// zero: a desktop, or a phone's browser that keeps the page clear of its notch itself).
std::optional<UiScreen::Insets> pageSafeInsets();

} // namespace hh
