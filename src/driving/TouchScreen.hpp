#pragma once

#include "platform/scene/SceneOverrides.hpp"

namespace hh {

class Engine;

/// How the scenes run on a touch screen: every level's input system starts in its on-screen
/// mode (`autoSwitch`), so the wheel, pedals and buttons are shown and the pointer drives them.
SceneOverrides touchScreenOverrides();

/// Runs the scenes `engine` builds from now on as on a touch screen: adds the overrides to
/// `kept`, which keeps what is already set there, and provides it; `kept` must outlive the
/// engine's scenes.
void useTouchScreen(Engine& engine, SceneOverrides& kept);

} // namespace hh
