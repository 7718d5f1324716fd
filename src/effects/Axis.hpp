#pragma once

#include <cstdint>

namespace hh {

/// Which local scale axes of a flare grow with the camera's distance.
enum class Axis : std::int32_t { X = 0, Y = 1, XY = 2 };

} // namespace hh
