#pragma once

#include <cstdint>

namespace hh {

class InputAxes;
struct ApplicationEvents;
class Keyboard;
class PointerInput;
struct Accelerometer;

/// The input state a backend fills each frame.
struct InputDevices {
    Keyboard& keyboard;
    Accelerometer& accelerometer;             ///< in g
    PointerInput& pointers;                   ///< presses, moves and releases, in screen pixels
    InputAxes* axes = nullptr;                ///< analog values for the named axes (controllers)
    ApplicationEvents* application = nullptr; ///< window closed, focus lost or back
};

/// Fills the input state once a frame: a device backend, or a script in headless runs.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    virtual void poll(InputDevices devices, std::uint64_t frame) = 0;
};

} // namespace hh
