#pragma once

#include "platform/core/Result.hpp"
#include "platform/image/RgbaImage.hpp"

#include <string_view>

namespace hh {

/// The widest and tallest picture decoded as a texture, a terrain layer, a splat map or a
/// UI picture: 4096 pixels, 64 MiB once decoded to RGBA.
inline constexpr int kMaxImageSide = 4096;

/// Decodes a PNG or JPEG picture to RGBA. Its header is read first: a picture wider or taller
/// than `maxSide` is refused before anything is decoded, and so is one that is not a PNG or
/// JPEG or whose chunks are cut short; a damaged one is refused with the decoder's reason.
[[nodiscard]] Result<RgbaImage> decodeImage(std::string_view bytes, int maxSide = kMaxImageSide);

} // namespace hh
