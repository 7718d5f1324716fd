#pragma once

#include "platform/scene/SceneOverrides.hpp"

namespace hh {

/// How the scenes run on a touch screen: every level's input system starts in its on-screen
/// mode (`autoSwitch`), so the wheel, pedals and buttons are shown and the pointer drives them.
SceneOverrides touchScreenOverrides();

} // namespace hh
