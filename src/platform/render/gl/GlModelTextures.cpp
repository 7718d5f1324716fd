/*
 * Decodes a model's pictures one by one and uploads them as textures, with one byte budget shared
 * between them. Each picture yields exactly one entry, magenta on failure, because GlMesh::texture
 * uses a sub-mesh's picture number as an index into the result.
 */
#include "platform/render/gl/GlModelTextures.hpp"

#include "platform/core/Log.hpp"
#include "platform/render/ModelLimits.hpp"

#include "platform/image/decodeImage.hpp"

#include <string>

namespace hh {

namespace limits = modelLimits;

Result<DecodedPicture> decodeModelPicture(std::string_view bytes, std::size_t& budget) {
    using Out = Result<DecodedPicture>;
    // The failure texts have no subject, since the log line puts the picture's name before them.
    if (bytes.size() > limits::kPictureBytes)
        return Out::failure("is larger than the limit of " + std::to_string(limits::kPictureBytes) +
                            " bytes");
    // The one image decoder reads the header first, so a picture past the side limit is
    // refused before it is decoded; what one picture decodes to is bounded by that side.
    auto image = decodeImage(bytes, limits::kPictureSide);
    if (!image) return Out::failure(image.error());
    const std::size_t size = image->pixels.size();
    // Compared before subtracting, as the unsigned budget would wrap. A refused picture takes
    // nothing: with 10 MB left, one of 16 MB fails and a later one of 4 MB still fits.
    if (size > budget)
        return Out::failure("takes the model's textures past the limit of " +
                            std::to_string(limits::kTextureBytes) + " bytes decoded");
    budget -= size;
    DecodedPicture picture;
    picture.width = image->width;
    picture.height = image->height;
    picture.rgba = std::move(image->pixels);
    return Out(std::move(picture));
}

std::vector<std::unique_ptr<GlTexture>>
uploadModelTextures(const std::vector<MeshPicture>& pictures, std::string_view meshPath) {
    std::vector<std::unique_ptr<GlTexture>> textures;
    std::size_t budget = limits::kTextureBytes;
    for (const MeshPicture& p : pictures) {
        // A picture that already carries an error is not decoded, only logged and replaced.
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
