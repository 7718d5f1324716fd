/*
 * Checks the picture's size against its bytes, then has stb encode and write it, turning either
 * failure into a Status that names the file.
 */
#include "platform/render/gl/PngFile.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace hh {

Status writePngFile(const std::filesystem::path& file, int width, int height,
                    const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return Status::failure("no picture to write as '" + file.string() + "'");
    // The last argument is the bytes from one row to the next: rows are packed without padding.
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4))
        return Status::failure("cannot write '" + file.string() + "'");
    return {};
}

} // namespace hh
