#pragma once

#include "platform/core/Result.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace hh {

/// A square 16-bit greyscale picture: `side` x `side` samples, rows from the top of the
/// picture down, each 0..65535.
struct HeightImage {
    int side = 0;
    std::vector<std::uint16_t> samples;
};

/// Decodes a 16-bit greyscale PNG of `side` x `side` pixels (a terrain's height map). A
/// picture that is not a PNG, is damaged, has colour or 8-bit samples, or another size is
/// refused with a message saying which; its size is checked before anything is decoded.
[[nodiscard]] Result<HeightImage> decodeHeightPng(std::string_view bytes, int side);

} // namespace hh
