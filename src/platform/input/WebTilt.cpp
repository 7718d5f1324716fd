/*
 * Lays the latest motion reading over what a wrapped backend reports. Readings are converted on
 * arrival and kept, so the same one is applied at every poll until another replaces it.
 */
#include "platform/input/WebTilt.hpp"

#include "platform/input/Accelerometer.hpp"
#include "platform/input/sdl/SdlMapping.hpp"

#include <cmath>

namespace hh {

WebTilt::WebTilt(std::unique_ptr<InputBackend> devices) : devices_(std::move(devices)) {}

Vector3 WebTilt::inScreenAxes(Vector3 a, double screenAngle) {
    const float raw[3] = {a.x, a.y, a.z};
    // The remainder keeps the angle within one turn, so 450 becomes 90 and gives 1; an infinite or
    // NaN angle counts as no turn.
    const int quarterTurns = std::isfinite(screenAngle)
                                 ? static_cast<int>(std::lround(std::fmod(screenAngle, 360) / 90))
                                 : 0;
    return sdl::toScreenAxes(sdl::accelerationInG(raw), quarterTurns);
}

void WebTilt::reading(Vector3 metresPerSecondSquared, double screenAngle) {
    latest_ = inScreenAxes(metresPerSecondSquared, screenAngle);
}

void WebTilt::poll(InputDevices devices, std::uint64_t frame) {
    if (devices_) devices_->poll(devices, frame);
    if (latest_) devices.accelerometer.acceleration = *latest_;
}

} // namespace hh
