#pragma once

#include "Sound.hpp"

#include <vector>

namespace soundgen {

// Each sound is made from its own fixed seed, so every run gives the same samples.

/// The truck's engine at one steady speed: a 75 Hz firing fundamental with harmonics and a
/// little cylinder-to-cylinder roughness; a whole number of cycles, so it loops without a
/// seam (the game bends its pitch with the revs).
Sound engineLoop();
/// The air horn: two brassy tones a little off a major third, beating against each other.
Sound horn();
/// The air brake's hiss when the horn is let go: filtered noise that dies away.
Sound airBrake();
/// The reversing beeper: half a second of 1 kHz, half a second of silence; loops.
Sound reverseBeeper();
/// The gearbox's clack on a shift.
Sound gearShift();
/// A hard knock: a low thump, a crunch of noise and a rattle of metal.
Sound crash();
/// A coin picked up: two bright bell notes, the second higher.
Sound coin();
/// Fuel picked up: a few rising glugs and a soft chime.
Sound fuel();
/// The warning alarm: two tones taking turns.
Sound alarm();
/// A button pressed.
Sound uiClick();
/// The countryside: wind rising and falling, now and then a bird; loops without a seam.
Sound ambientLoop();

/// Tyres on loose stones: a dense crunch of bright grains over a low rumble; loops.
Sound gravelCrunch();
/// Tyres in mud: a thick low wash and sucking squelches; loops.
Sound mudSquelch();
/// Tyres through shallow water: spray swelling with the wheel's turns, slosh, drops; loops.
Sound waterSplash();
/// A tyre skidding on hard ground: a wavering squeal and scrubbing noise; loops.
Sound rockSkid();

/// Every sound the game uses, in the order they are written.
std::vector<Sound> allSounds();

} // namespace soundgen
