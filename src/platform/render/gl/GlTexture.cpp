#include "platform/render/gl/GlTexture.hpp"

#include "platform/core/ReadOnlyFile.hpp"
#include "platform/image/decodeImage.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <string_view>

namespace hh {

// rgba must hold width × height × 4 bytes, as the copy goes by the dimensions and not by the
// vector's size.
std::unique_ptr<GlTexture> GlTexture::fromPixels(int width, int height,
                                                 const std::vector<std::uint8_t>& rgba,
                                                 bool mipmaps, bool repeat) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<GlTexture> t(new GlTexture);
    t->width_ = width;
    t->height_ = height;
    // GL's rows start at the bottom; textures are sampled with v up, so flip on upload.
    std::vector<std::uint8_t> flipped(rgba.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Row y lands in row height - 1 - y. For a 2 × 3 picture a row is 8 bytes, so the top row
    // moves from offset 0 to offset 16 and the middle one stays at 8.
    for (int y = 0; y < height; ++y)
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    glGenTextures(1, &t->id_);
    glBindTexture(GL_TEXTURE_2D, t->id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.data());
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // GL's default minifying filter expects mipmaps; without this line a texture that has none
        // would be incomplete and not sample its pixels.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return t;
}

namespace {

/// Whether the context swizzles texture channels: every desktop and ES 3.0 context does,
/// WebGL 2 (which names itself in its version string) does not.
bool hasTextureSwizzle() {
    // glGetString returns null when it fails, and that is taken as a context with swizzle.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version == nullptr || std::string_view(version).find("WebGL") == std::string_view::npos;
}

} // namespace

std::unique_ptr<GlTexture> GlTexture::fromCoverage(int width, int height,
                                                   const std::vector<std::uint8_t>& alpha) {
    std::unique_ptr<GlTexture> t(new GlTexture);
    t->width_ = width;
    t->height_ = height;
    std::vector<std::uint8_t> flipped(alpha.size());
    const std::size_t row = static_cast<std::size_t>(width);
    for (int y = 0; y < height; ++y)
        std::copy_n(alpha.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    glGenTextures(1, &t->id_);
    glBindTexture(GL_TEXTURE_2D, t->id_);
    // Rows here are width bytes long, with no padding. Under GL's default alignment of 4, a row of
    // 5 bytes would be read as 8, slanting the picture and running past the buffer.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (hasTextureSwizzle()) {
        // One byte a texel, read as white of that opacity.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     flipped.data());
        // Red, green and blue read as 1 and alpha reads the stored byte: a coverage of 128 samples
        // as (1, 1, 1, 0.502).
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    } else {
        // WebGL 2 has no swizzle: white texels carrying the coverage as their alpha.
        std::vector<std::uint8_t> rgba(flipped.size() * 4, 255);
        // Every byte starts at 255, so only each texel's fourth is written. Texel 2 puts its
        // coverage at index 11. Shaders then sample the same values as through the swizzle.
        for (std::size_t i = 0; i < flipped.size(); ++i)
            rgba[i * 4 + 3] = flipped[i];
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    return t;
}

Result<std::unique_ptr<GlTexture>> GlTexture::fromFile(const std::filesystem::path& file,
                                                       bool mipmaps, bool repeat) {
    using Out = Result<std::unique_ptr<GlTexture>>;
    // The file's bytes go once they are decoded, before the upload makes its own copy.
    Result<RgbaImage> image = [&] {
        auto bytes = readFile(file, FileKind::Image);
        if (!bytes) return Result<RgbaImage>::failure(bytes.error());
        auto decoded = decodeImage(bytes.value());
        // The decoder is given only bytes, so the path is put in front of its message here. A read
        // error is passed on as it came.
        if (!decoded) return Result<RgbaImage>::failure(file.string() + ": " + decoded.error());
        return decoded;
    }();
    if (!image) return Out::failure(image.error());
    // The decoded pixels stay alive in image until the upload returns.
    return Out(fromPixels(image->width, image->height, image->pixels, mipmaps, repeat));
}

// A single texel needs no mipmaps, and repeating makes it cover any texture coordinates.
std::unique_ptr<GlTexture> GlTexture::magenta() {
    return fromPixels(1, 1, {255, 0, 255, 255}, false, true);
}

// GL ignores the name 0, so an object that never got a texture is harmless to destroy. The class
// cannot be copied, so no name is deleted twice.
GlTexture::~GlTexture() {
    glDeleteTextures(1, &id_);
}

// The unit counts from 0 and stays active afterwards, so later calls that act on the bound texture
// affect this one.
void GlTexture::bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

} // namespace hh
