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

/// The largest height map decoded: 4097 x 4097 samples (a terrain of 4096 x 4096 cells), 32 MiB
/// once decoded.
inline constexpr int kMaxHeightMapSide = 4097;

/// Decodes a 16-bit greyscale PNG of `side` x `side` pixels (a terrain's height map). A
/// picture that is not a PNG, is damaged, has colour or 8-bit samples, or another size is
/// refused with a message saying which; its size is checked before anything is decoded, and
/// `side` may be at most kMaxHeightMapSide.
[[nodiscard]] Result<HeightImage> decodeHeightPng(std::string_view bytes, int side);

} // namespace hh
