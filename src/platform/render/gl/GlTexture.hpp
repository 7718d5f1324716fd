#pragma once

#include "platform/core/Result.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace hh {

/// A 2D texture in GPU memory, RGBA 8 bits a channel, with mipmaps when asked.
class GlTexture {
public:
    /// Uploads `rgba` (width × height × 4 bytes, the top row first).
    static std::unique_ptr<GlTexture> fromPixels(int width, int height,
                                                 const std::vector<std::uint8_t>& rgba,
                                                 bool mipmaps = true, bool repeat = true);
    /// Uploads coverage (width × height bytes, the top row first) as white of that opacity,
    /// a quarter of the memory of RGBA: glyph atlases. No mipmaps, edges clamped.
    static std::unique_ptr<GlTexture> fromCoverage(int width, int height,
                                                   const std::vector<std::uint8_t>& alpha);
    /// Reads a PNG or JPEG file (FileKind::Image) and decodes it within kMaxImageSide.
    [[nodiscard]] static Result<std::unique_ptr<GlTexture>>
    fromFile(const std::filesystem::path& file, bool mipmaps = true, bool repeat = true);
    /// One magenta pixel: what a missing texture draws.
    static std::unique_ptr<GlTexture> magenta();
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    unsigned id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Binds it to texture unit `unit`.
    void bind(int unit) const;

private:
    GlTexture() = default;
    unsigned id_ = 0;
    int width_ = 0, height_ = 0;
};

} // namespace hh
