#pragma once

#include <cstdint>

namespace hh {

/// How a flare's scale grows with the camera's distance: by an added amount (`Negative`) or
/// in proportion (`Positive`).
enum class FlareType : std::int32_t { Negative = 0, Positive = 1 };

} // namespace hh
