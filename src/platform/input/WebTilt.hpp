#pragma once

#include "platform/core/Vector3.hpp"
#include "platform/input/InputBackend.hpp"

#include <memory>
#include <optional>

namespace hh {

/// The browser's motion sensor beside the page's other devices: SDL reads no accelerometer
/// in a browser, so the page (web/tilt.js) hands each `devicemotion` reading here, and the
/// next poll sets the accelerometer from the latest one after the devices have had theirs.
class WebTilt : public InputBackend {
public:
    /// `devices` may be null (no other input).
    explicit WebTilt(std::unique_ptr<InputBackend> devices);

    /// A reading as the browser gives it: `accelerationIncludingGravity` in m/s² in the
    /// device's own axes (the reaction to gravity: lying flat face up reads +9.81 on z), and
    /// `screen.orientation.angle` in degrees (90: a phone turned to landscape with its top to
    /// the left).
    void reading(Vector3 metresPerSecondSquared, double screenAngle);

    /// A reading in the game's terms: g, the pull of gravity, in the screen's axes as shown
    /// (as SdlInput turns a phone's own sensor). Angles between quarter turns go to the
    /// nearest.
    static Vector3 inScreenAxes(Vector3 metresPerSecondSquared, double screenAngle);

    void poll(InputDevices devices, std::uint64_t frame) override;

private:
    std::unique_ptr<InputBackend> devices_;
    std::optional<Vector3> latest_;
};

} // namespace hh
