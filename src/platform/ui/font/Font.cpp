/*
 * Reads a TrueType file into memory and draws a fixed set of letters from it into one alpha bitmap
 * with stb_truetype. `open` is the only way to a `Font`: it checks the bytes, then fills `data_`
 * and `info_`, which `bake` and `kerning` use without checking again. Both work from the same
 * em-to-pixel scale, so pair spacing matches the letters baked at that size.
 */
#include "platform/ui/font/Font.hpp"

#include "platform/core/ReadOnlyFile.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace hh {

// Keeps the stb type out of the header. `font` points into `data_` once initialised, so those
// bytes must stay put and unchanged as long as it is used.
struct Font::Info {
    stbtt_fontinfo font{};
};

namespace {

/// The letters baked: printable ASCII, Latin-1, and the dashes, quotes, bullet, ellipsis and
/// euro sign that typed text brings in.
std::vector<int> bakedCodepoints() {
    std::vector<int> out;
    for (int c = 32; c < 127; ++c)
        out.push_back(c);
    for (int c = 160; c < 256; ++c)
        out.push_back(c);
    for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC})
        out.push_back(c);
    return out;
}

// The smallest power of two that is at least `v`, and never below 64: 50 gives 64, 311 gives 512.
int nextPowerOfTwo(int v) {
    int p = 64;
    while (p < v)
        p *= 2;
    return p;
}

// Ids start at 1 and are never handed out twice in a run; the atomic counter keeps that true when
// several threads bake.
std::uint64_t nextBitmapId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

/// Whether the font's table directory and every table it lists lie inside the file: the
/// parser trusts them, so a font cut short would have it read past its end.
bool tablesFit(const std::vector<unsigned char>& d) {
    // Font files are big-endian. Neither reader checks bounds, so each use below comes after a
    // size test that covers it.
    auto u16 = [&](std::size_t at) { return static_cast<std::size_t>(d[at] << 8 | d[at + 1]); };
    auto u32 = [&](std::size_t at) { return u16(at) << 16 | u16(at + 2); };
    // 12 bytes is the table directory's header; this test also keeps the `d.size() - 12` below
    // from wrapping round.
    if (d.size() < 12) return false;
    std::size_t start = 0;
    if (std::equal(d.begin(), d.begin() + 4, "ttcf")) { // a collection: its first font
        if (d.size() < 16 || u32(8) == 0) return false;
        start = u32(12);
    }
    if (start > d.size() - 12) return false;
    const std::size_t tables = u16(start + 4);
    // Each table record takes 16 bytes after the header, so 10 tables need 160 more bytes.
    if (tables * 16 > d.size() - start - 12) return false;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = start + 12 + i * 16;
        const std::size_t at = u32(record + 8), length = u32(record + 12);
        // Compared by subtraction because `at + length` could overflow where `size_t` is 32 bits.
        // In a file of 1000 bytes, a table at 900 may be 100 long but not 101.
        if (at > d.size() || length > d.size() - at) return false;
    }
    return true;
}

} // namespace

Result<std::unique_ptr<Font>> Font::open(const std::filesystem::path& file) {
    using Out = Result<std::unique_ptr<Font>>;
    auto bytes = readFile(file, FileKind::Font);
    if (!bytes) return Out::failure(bytes.error());
    std::unique_ptr<Font> f(new Font);
    f->data_.assign(bytes->begin(), bytes->end());
    if (!tablesFit(f->data_))
        return Out::failure("'" + file.string() + "' is not a TrueType font (it is cut short)");
    f->info_ = std::make_unique<Info>();
    // Only now may stb parse the bytes: `tablesFit` has passed, and `data_` has its final
    // contents.
    const int offset = stbtt_GetFontOffsetForIndex(f->data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->info_->font, f->data_.data(), offset))
        return Out::failure("'" + file.string() + "' is not a TrueType font");
    return Out(std::move(f));
}

Font::~Font() = default;

std::unique_ptr<GlyphAtlas> Font::bake(int pixelSize) const {
    std::vector<int> codepoints = bakedCodepoints();
    std::vector<stbtt_packedchar> packed(codepoints.size());
    stbtt_pack_range range{};
    // The macro makes stb read the size as pixels to the em instead of ascent-to-descent height,
    // which agrees with the scale used for the metrics and in `kerning`.
    range.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = packed.data();

    // A square that roughly holds every letter, taller until they fit.
    const double cell = pixelSize * 1.25 + 2;
    // At 16 pixels a cell is 22 wide; 200 letters of 484 pixels have a square root of about 311,
    // so the first try is 512 x 256.
    int width = nextPowerOfTwo(static_cast<int>(std::sqrt(codepoints.size() * cell * cell)));
    int height = width / 2;
    auto bitmap = std::make_shared<UiBitmap>();
    for (;;) {
        // Cleared on each try, since a failed one may leave letters behind; resizing can also move
        // the buffer, so packing begins again with the new pointer.
        bitmap->alpha.assign(static_cast<std::size_t>(width) * height, 0);
        stbtt_pack_context pack{};
        bool fits = stbtt_PackBegin(&pack, bitmap->alpha.data(), width, height, 0, 1, nullptr);
        if (fits) {
            stbtt_PackSetOversampling(&pack, 1, 1);
            fits = stbtt_PackFontRanges(&pack, data_.data(), 0, &range, 1) != 0;
            stbtt_PackEnd(&pack);
        }
        if (fits || height >= 4096) break;
        height *= 2;
    }
    bitmap->width = width;
    bitmap->height = height;
    bitmap->id = nextBitmapId();
    bitmap->version = 1;

    std::map<char32_t, GlyphAtlas::Glyph> glyphs;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        // Divided by the final size, so this has to follow the loop: a height doubled there
        // changes every `v`.
        glyphs[static_cast<char32_t>(codepoints[i])] = {
            p.xoff, p.yoff, p.xoff2, p.yoff2, p.x0 / w, p.y0 / h, p.x1 / w, p.y1 / h, p.xadvance};
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &lineGap);
    const float scale =
        stbtt_ScaleForMappingEmToPixels(&info_->font, static_cast<float>(pixelSize));
    // stb gives the descent as negative below the baseline, while the atlas wants a positive
    // distance. The atlas keeps a reference to this font, which must therefore outlive it.
    return std::make_unique<GlyphAtlas>(*this, pixelSize, ascent * scale, -descent * scale,
                                        lineGap * scale, std::move(glyphs), std::move(bitmap));
}

float Font::kerning(char32_t a, char32_t b, int pixelSize) const {
    const float scale =
        stbtt_ScaleForMappingEmToPixels(&info_->font, static_cast<float>(pixelSize));
    return stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(a), static_cast<int>(b)) *
           scale;
}

} // namespace hh
