#pragma once

#include <cstdint>
#include <vector>

namespace hh {

/// A decoded picture: `width` x `height` pixels of red, green, blue and alpha, 8 bits each,
/// the top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; ///< width * height * 4 bytes
};

} // namespace hh
