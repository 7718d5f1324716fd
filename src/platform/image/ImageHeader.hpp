#pragma once

#include "platform/core/Result.hpp"

#include <string_view>

namespace hh {

/// What a picture's header says, read before anything is decoded.
struct ImageHeader {
    enum class Format { Png, Jpeg };
    Format format = Format::Png;
    int width = 0;
    int height = 0;
    int channels = 0; ///< 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA
    bool sixteenBit = false;
};

/// The header of a PNG or JPEG picture. Anything else is refused, and so is a PNG whose
/// chunks run past the end of the file: the decoder reserves what a chunk declares before
/// reading it, so a cut-short file would have it ask for up to 4 GiB.
[[nodiscard]] Result<ImageHeader> readImageHeader(std::string_view bytes);

} // namespace hh
