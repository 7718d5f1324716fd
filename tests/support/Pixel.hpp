#pragma once

#include <cstdint>
#include <vector>

namespace hh::test {

/// One pixel of a drawn frame, without its alpha.
struct Pixel {
    int r, g, b;
    int sum() const { return r + g + b; }
    bool operator==(const Pixel&) const = default;
};

/// The pixel at column `x`, row `y` of RGBA pixels in rows of `width`.
inline Pixel pixelAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

} // namespace hh::test
