#pragma once

#include "platform/core/Result.hpp"
#include "platform/render/PrimitiveMesh.hpp"
#include "platform/render/gl/GlTexture.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace hh {

/// A model's picture decoded: RGBA, 4 bytes a pixel, the top row first.
struct DecodedPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Decodes the PNG or JPEG bytes of a model's picture, held to modelLimits: at most
/// kPictureBytes, kPictureSide pixels a side, and no more decoded bytes than `budget` (what is
/// left of the model's kTextureBytes), which it lessens by what it takes. Sizes are read
/// from the header and a PNG's chunks checked to fit before anything is decoded.
[[nodiscard]] Result<DecodedPicture> decodeModelPicture(std::string_view bytes,
                                                        std::size_t& budget);

/// The textures of a model's pictures, in their order, with mipmaps: each one that cannot
/// be had or decoded is one log line naming the model (`meshPath`) and the picture, and the
/// magenta stand-in. The context must be current.
std::vector<std::unique_ptr<GlTexture>>
uploadModelTextures(const std::vector<MeshPicture>& pictures, std::string_view meshPath);

} // namespace hh
