#pragma once

#include "platform/core/Vector3.hpp"
#include "platform/input/Key.hpp"

#include <optional>

namespace hh::sdl {

/// Our key for an SDL scancode; none for keys the game has no name for.
std::optional<Key> keyFromScancode(int scancode);

/// SDL's accelerometer reading (m/s², the reaction to gravity: a device lying flat face up
/// reads +9.81 on z) in our terms (g, the pull of gravity: (0, 0, -1) lying flat face up).
Vector3 accelerationInG(const float metresPerSecondSquared[3]);

/// A reading in the device's own axes turned into the screen's, for a screen shown
/// `quarterTurns` quarter turns counter-clockwise from the device's natural orientation (a
/// phone that is naturally portrait, shown in landscape with its top to the left: 1).
Vector3 toScreenAxes(Vector3 device, int quarterTurns);

/// A raw stick or trigger value (-32768..32767) as -1..1, 0 inside the dead zone.
float analogValue(int raw, float deadZone);

} // namespace hh::sdl
