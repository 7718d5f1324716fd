#pragma once

#include "platform/core/Vector3.hpp"

namespace hh {

class PreferenceStore;

/// Steering from the device's sideways tilt: the angle it is rolled about its long axis, in
/// degrees, mapped onto -1..1 so that `fullLock` degrees (the player's sensitivity) give full
/// lock and the first `deadZone` degrees nothing, for a phone that is never held quite level.
struct TiltSteering {
    static constexpr float kDefaultFullLock = 25; ///< degrees, a missing setting
    static constexpr float kMinFullLock = 5;      ///< degrees, the most sensitive it is saved
    static constexpr float kMaxFullLock = 90;     ///< degrees, the least sensitive
    static constexpr float kDefaultDeadZone = 2;  ///< degrees

    float fullLock = kDefaultFullLock;
    float deadZone = kDefaultDeadZone;

    /// The steering for a reading in g (x to the screen's right): -1 (left) to 1 (right).
    float steer(Vector3 reading) const;
    /// The sideways tilt of a reading, degrees: positive rolled to the right, 0 flat or held
    /// upright, ±90 on its side; 0 for no reading at all.
    static float rollDegrees(Vector3 reading);
};

/// The tilt sensitivity the player saved (degrees for full lock, `keys::kHhTiltFullLock`),
/// within the limits; the default when none is saved or it is not a number.
float savedTiltFullLock(const PreferenceStore& store);
/// Saves the tilt sensitivity, kept within the limits; the value saved. A store that cannot
/// save logs it, and the value holds in memory for this run.
float saveTiltFullLock(PreferenceStore& store, float degrees);

} // namespace hh
