#pragma once

#include "platform/core/Vector3.hpp"

#include <string_view>

namespace hh {

/// Reads a tilt written as "X,Y,Z" in g (scripts): three finite numbers from -16 to 16.
/// False, with `out` unchanged, for anything else.
bool parseTilt(std::string_view text, Vector3& out);

} // namespace hh
