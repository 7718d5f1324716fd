#include "driving/TiltSteering.hpp"

#include "platform/prefs/PreferenceStore.hpp"
#include "progress/ProgressKeys.hpp"

#include <algorithm>
#include <cmath>

namespace hh {

namespace {

float withinLimits(float degrees) {
    if (std::isnan(degrees)) return TiltSteering::kDefaultFullLock;
    return std::clamp(degrees, TiltSteering::kMinFullLock, TiltSteering::kMaxFullLock);
}

} // namespace

float TiltSteering::rollDegrees(Vector3 reading) {
    // Against the rest of gravity, so the angle does not depend on how far the phone leans
    // back towards the player, nor on how strong the reading is.
    const float rest = std::sqrt(reading.y * reading.y + reading.z * reading.z);
    if (reading.x == 0 && rest == 0) return 0;
    return std::atan2(reading.x, rest) * 57.29578f;
}

float TiltSteering::steer(Vector3 reading) const {
    const float roll = rollDegrees(reading);
    const float beyond = std::abs(roll) - deadZone;
    if (!(beyond > 0)) return 0;
    const float range = fullLock - deadZone;
    const float share = range > 0 ? std::min(beyond / range, 1.0f) : 1.0f;
    return std::copysign(share, roll);
}

float savedTiltFullLock(const PreferenceStore& store) {
    // Missing, or saved as another kind, reads 0.
    const float saved = store.readFloat(keys::kHhTiltFullLock);
    return saved > 0 ? withinLimits(saved) : TiltSteering::kDefaultFullLock;
}

float saveTiltFullLock(PreferenceStore& store, float degrees) {
    const float kept = withinLimits(degrees);
    (void)store.writeFloat(keys::kHhTiltFullLock, kept);
    return kept;
}

} // namespace hh
