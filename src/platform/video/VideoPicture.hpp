#pragma once

#include <cstdint>
#include <vector>

namespace hh {

/// One decoded picture of a video: 8-bit RGBA, rows from the top, no padding.
struct VideoPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; ///< width × height × 4 bytes
};

} // namespace hh
