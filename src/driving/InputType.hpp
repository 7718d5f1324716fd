#pragma once

#include <cstdint>

namespace hh {

/// Where the driving input comes from.
enum class InputType : std::int32_t {
    Keyboard = 0, ///< the keyboard every frame; on-screen controls hidden
    Mobile = 1,   ///< the on-screen controls; the keyboard is not read
};

} // namespace hh
