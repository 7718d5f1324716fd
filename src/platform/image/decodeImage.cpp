/*
 * Decodes in two passes over the same bytes: readImageHeader gives the size that is checked
 * against the limit, then stb_image decodes, and its result is kept only if it has that same size.
 */
#include "platform/image/decodeImage.hpp"

#include "platform/image/ImageHeader.hpp"

#include <stb/stb_image.h>

#include <memory>
#include <string>

namespace hh {

Result<RgbaImage> decodeImage(std::string_view bytes, int maxSide) {
    using Out = Result<RgbaImage>;
    auto header = readImageHeader(bytes);
    if (!header) return Out::failure(header.error());
    const int w = header.value().width, h = header.value().height;
    if (w > maxSide || h > maxSide)
        return Out::failure("the picture is " + std::to_string(w) + " x " + std::to_string(h) +
                            " pixels, larger than the limit of " + std::to_string(maxSide) + " x " +
                            std::to_string(maxSide));
    int width = 0, height = 0, channels = 0;
    // stb_image allocates the pixels, so its own stbi_image_free must release them. The final 4
    // asks for RGBA whatever channels the file has.
    std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                              static_cast<int>(bytes.size()), &width, &height, &channels, 4),
        stbi_image_free);
    if (!decoded || width != w || height != h)
        return Out::failure(std::string("a damaged picture (") +
                            (decoded ? "its size changed" : stbi_failure_reason()) + ")");
    RgbaImage image;
    image.width = width;
    image.height = height;
    // The cast comes first so that the whole product is worked out in size_t, not int.
    image.pixels.assign(decoded.get(),
                        decoded.get() + static_cast<std::size_t>(width) * height * 4);
    return Out(std::move(image));
}

} // namespace hh
