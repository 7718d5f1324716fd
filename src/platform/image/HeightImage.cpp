/*
 * Decodes a height map in steps of rising cost: the wanted side, the signature, the header, and
 * only then the pixels. Each check returns its own message, and the samples are copied out of
 * stb_image's buffer into the result.
 */
#include "platform/image/HeightImage.hpp"

#include "platform/image/ImageHeader.hpp"

#include <stb/stb_image.h>

#include <memory>
#include <string>

namespace hh {

Result<HeightImage> decodeHeightPng(std::string_view bytes, int side) {
    using Out = Result<HeightImage>;
    // Bounds the memory before the bytes are looked at: 4097 * 4097 samples of 2 bytes are about
    // 32 MiB.
    if (side < 1 || side > kMaxHeightMapSide)
        return Out::failure("a height map of " + std::to_string(side) +
                            " pixels a side is past the limit of " +
                            std::to_string(kMaxHeightMapSide));
    // Only the PNG reader is asked: a file that does not start as a PNG is refused here.
    if (!bytes.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8)))
        return Out::failure("not a readable PNG (no PNG signature)");
    auto header = readImageHeader(bytes);
    if (!header) return Out::failure(header.error());
    int w = header.value().width, h = header.value().height, channels = header.value().channels;
    if (w != side || h != side)
        return Out::failure("the picture is " + std::to_string(w) + " x " + std::to_string(h) +
                            " pixels, not " + std::to_string(side) + " x " + std::to_string(side));
    if (channels != 1) return Out::failure("the picture has colour; it must be greyscale");
    // stb_image would widen 8-bit samples to 16 without complaint, hiding the coarse heights.
    if (!header.value().sixteenBit)
        return Out::failure("the picture has 8-bit samples; it must have 16");
    // The deleter frees stb_image's buffer on every return below. The call writes w, h and
    // channels again, hence the second size check.
    std::unique_ptr<stbi_us, void (*)(void*)> pixels(
        stbi_load_16_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                 static_cast<int>(bytes.size()), &w, &h, &channels, 1),
        stbi_image_free);
    if (!pixels || w != side || h != side)
        return Out::failure(std::string("a damaged PNG (") + stbi_failure_reason() + ")");
    HeightImage image;
    image.side = side;
    image.samples.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(side) * side);
    return Out(std::move(image));
}

} // namespace hh
