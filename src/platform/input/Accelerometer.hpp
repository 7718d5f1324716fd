#pragma once

#include "platform/core/Vector3.hpp"

namespace hh {

/// The device's acceleration sensor, in g, in the device's axes (x to the right of the
/// screen, y to its top, z out of its face): a phone lying flat face up reads (0, 0, -1),
/// one held upright in landscape (0, -1, 0). Backends and scripts set it.
struct Accelerometer {
    Vector3 acceleration{0, 0, -1};
};

} // namespace hh
