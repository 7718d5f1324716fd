#pragma once

#include "platform/core/Result.hpp"
#include "platform/ui/font/GlyphAtlas.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace hh {

/// A TrueType font read from a file: its glyphs baked into atlases of a pixel size, and the
/// spacing between pairs of letters.
class Font {
public:
    /// Reads a .ttf file through ReadOnlyFile (FileKind::Font); fails when it cannot be read,
    /// is cut short (a table lies past its end) or is not a font.
    [[nodiscard]] static Result<std::unique_ptr<Font>> open(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Bakes the letters every text of the game uses (Latin-1 and a few marks) at `pixelSize`
    /// pixels to the em.
    std::unique_ptr<GlyphAtlas> bake(int pixelSize) const;
    /// The extra advance between `a` and `b` at `pixelSize` (negative: closer).
    float kerning(char32_t a, char32_t b, int pixelSize) const;

private:
    Font() = default;
    struct Info;
    std::vector<unsigned char> data_;
    std::unique_ptr<Info> info_;
};

} // namespace hh
