/*
 * Looks up baked letters by code point and passes kerning questions on to the font, which is held
 * by reference and must outlive the atlas.
 */
#include "platform/ui/font/GlyphAtlas.hpp"

#include "platform/ui/font/Font.hpp"

namespace hh {

GlyphAtlas::GlyphAtlas(const Font& font, int pixelSize, float ascent, float descent, float lineGap,
                       std::map<char32_t, Glyph> glyphs, std::shared_ptr<UiBitmap> bitmap)
    : font_(font), pixelSize_(pixelSize), ascent_(ascent), descent_(descent), lineGap_(lineGap),
      glyphs_(std::move(glyphs)), bitmap_(std::move(bitmap)) {}

const GlyphAtlas::Glyph* GlyphAtlas::glyph(char32_t c) const {
    if (auto it = glyphs_.find(c); it != glyphs_.end()) return &it->second;
    if (auto it = glyphs_.find(U'?'); it != glyphs_.end()) return &it->second;
    return nullptr;
}

// In pixels at the atlas's own size, so text drawn at another size must scale it.
float GlyphAtlas::kerning(char32_t a, char32_t b) const {
    return font_.kerning(a, b, pixelSize_);
}

} // namespace hh
