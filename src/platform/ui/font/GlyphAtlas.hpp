#pragma once

#include "platform/ui/UiDrawList.hpp"

#include <map>
#include <memory>

namespace hh {

class Font;

/// One font's letters at one pixel size, baked into a CPU bitmap that every text of that size
/// shares: where each letter is in the bitmap and how it sits on the line.
class GlyphAtlas {
public:
    /// A letter: its picture's corners from the pen on the baseline (pixels, y down), its
    /// place in the bitmap (0..1 from the top-left) and how far the pen then moves.
    struct Glyph {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
    };

    GlyphAtlas(const Font& font, int pixelSize, float ascent, float descent, float lineGap,
               std::map<char32_t, Glyph> glyphs, std::shared_ptr<UiBitmap> bitmap);

    int pixelSize() const { return pixelSize_; }
    float ascent() const { return ascent_; }   ///< pixels above the baseline
    float descent() const { return descent_; } ///< pixels below the baseline
    float lineHeight() const { return ascent_ + descent_ + lineGap_; }
    /// The letter for `c`; one the atlas lacks is drawn as '?'. Null only for an empty atlas.
    const Glyph* glyph(char32_t c) const;
    /// The extra advance between two letters.
    float kerning(char32_t a, char32_t b) const;
    const std::shared_ptr<const UiBitmap>& bitmap() const { return bitmap_; }

private:
    const Font& font_;
    int pixelSize_;
    float ascent_, descent_, lineGap_;
    std::map<char32_t, Glyph> glyphs_;
    std::shared_ptr<const UiBitmap> bitmap_;
};

} // namespace hh
