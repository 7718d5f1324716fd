#include "platform/render/gl/GlModelTextures.hpp"

#include "platform/core/Log.hpp"
#include "platform/render/ModelLimits.hpp"

#include <climits>
#include <string>

// Compiled once, in platform/image (HeightImage.cpp). The image library has no colour
// decoder of its own yet, so the model's limits are checked here, before stb_image is asked.
#include <stb/stb_image.h>

namespace hh {

namespace {

namespace limits = modelLimits;

/// Whether every chunk after a PNG's signature fits in the file, up to the closing one: the
/// decoder reserves what a chunk declares before reading it.
bool pngChunksFit(std::string_view bytes) {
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

Result<DecodedPicture> decodeModelPicture(std::string_view bytes, std::size_t& budget) {
    using Out = Result<DecodedPicture>;
    if (bytes.size() > limits::kPictureBytes)
        return Out::failure("is larger than the limit of " + std::to_string(limits::kPictureBytes) +
                            " bytes");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    const bool png = bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8);
    const bool jpeg = bytes.substr(0, 3) == std::string_view("\xff\xd8\xff", 3);
    if (!png && !jpeg) return Out::failure("is neither a PNG nor a JPEG picture");
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels))
        return Out::failure(std::string("cannot be decoded (") + stbi_failure_reason() + ")");
    if (w < 1 || h < 1 || w > limits::kPictureSide || h > limits::kPictureSide)
        return Out::failure("is " + std::to_string(w) + " x " + std::to_string(h) +
                            " pixels, past the limit of " + std::to_string(limits::kPictureSide) +
                            " a side");
    const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    if (size > budget)
        return Out::failure("takes the model's textures past the limit of " +
                            std::to_string(limits::kTextureBytes) + " bytes decoded");
    if (png && !pngChunksFit(bytes)) return Out::failure("is a damaged PNG (cut short)");
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, length, &w, &h, &channels, 4), stbi_image_free);
    if (!pixels || static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 != size)
        return Out::failure(std::string("cannot be decoded (") + stbi_failure_reason() + ")");
    budget -= size;
    DecodedPicture picture;
    picture.width = w;
    picture.height = h;
    picture.rgba.assign(pixels.get(), pixels.get() + size);
    return Out(std::move(picture));
}

std::vector<std::unique_ptr<GlTexture>>
uploadModelTextures(const std::vector<MeshPicture>& pictures, std::string_view meshPath) {
    std::vector<std::unique_ptr<GlTexture>> textures;
    std::size_t budget = limits::kTextureBytes;
    for (const MeshPicture& p : pictures) {
        std::string error = p.error;
        if (error.empty()) {
            if (auto decoded = decodeModelPicture(p.bytes, budget)) {
                textures.push_back(
                    GlTexture::fromPixels(decoded->width, decoded->height, decoded->rgba));
                continue;
            } else {
                error = decoded.error();
            }
        }
        logLine("Renderer: mesh '" + std::string(meshPath) + "': " + p.name + " " + error +
                "; drawn magenta");
        textures.push_back(GlTexture::magenta());
    }
    return textures;
}

} // namespace hh
