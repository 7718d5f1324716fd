#include "platform/image/HeightImage.hpp"

// The one place stb_image is compiled: the renderer's textures decode through it too.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

#include <climits>
#include <memory>
#include <string>

namespace hh {

namespace {

/// Whether every chunk after the signature fits in the file, up to the closing one: the
/// decoder reserves what a chunk declares before reading it, so a length that runs past the
/// end would have it ask for up to 2 GiB.
bool chunksFit(std::string_view bytes) {
    std::size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        const std::size_t length =
            (std::size_t{p[0]} << 24) | (std::size_t{p[1]} << 16) | (std::size_t{p[2]} << 8) | p[3];
        if (length > bytes.size() - at - 12) return false;
        if (std::string_view(bytes.data() + at + 4, 4) == "IEND") return true;
        at += length + 12;
    }
    return false;
}

} // namespace

Result<HeightImage> decodeHeightPng(std::string_view bytes, int side) {
    using Out = Result<HeightImage>;
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return Out::failure("the file is too large for a picture");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    // Only the PNG reader is asked: a file that does not start as a PNG is refused here.
    if (bytes.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8))
        return Out::failure("not a readable PNG (no PNG signature)");
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels))
        return Out::failure(std::string("not a readable PNG (") + stbi_failure_reason() + ")");
    if (w != side || h != side)
        return Out::failure("the picture is " + std::to_string(w) + " x " + std::to_string(h) +
                            " pixels, not " + std::to_string(side) + " x " + std::to_string(side));
    if (channels != 1) return Out::failure("the picture has colour; it must be greyscale");
    if (!stbi_is_16_bit_from_memory(data, length))
        return Out::failure("the picture has 8-bit samples; it must have 16");
    if (!chunksFit(bytes)) return Out::failure("a damaged PNG (it is cut short)");
    std::unique_ptr<stbi_us, void (*)(void*)> pixels(
        stbi_load_16_from_memory(data, length, &w, &h, &channels, 1), stbi_image_free);
    if (!pixels || w != side || h != side)
        return Out::failure(std::string("a damaged PNG (") + stbi_failure_reason() + ")");
    HeightImage image;
    image.side = side;
    image.samples.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(side) * side);
    return Out(std::move(image));
}

} // namespace hh
