#pragma once

#include "platform/core/Vector2.hpp"
#include "platform/ui/TextAnchor.hpp"
#include "platform/ui/UiDrawList.hpp"
#include "platform/ui/font/GlyphAtlas.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace hh {

/// Lays text out in one font at one size: measures it, breaks it into lines, and places its
/// letters in a rectangle as quads of the atlas. Text is UTF-8; '\n' starts a new line.
class TextLayout {
public:
    /// A letter placed: its corners (pixels, y down) and its place in the atlas (0..1).
    struct Quad {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };

    /// Text `size` pixels to the em drawn from `atlas` (scaled when their sizes differ).
    TextLayout(const GlyphAtlas& atlas, float size);

    float lineHeight() const;
    /// The width of one line of text (no breaks).
    float width(std::u32string_view line) const;
    /// The lines `text` is drawn in: broken at '\n', and at spaces (or, for a word too long,
    /// anywhere) so no line passes `maxWidth` when that is above 0.
    std::vector<std::u32string> lines(std::string_view text, float maxWidth) const;
    /// The size of the block of text: its widest line and its lines' height.
    Vector2 measure(std::string_view text, float maxWidth = 0) const;
    /// The letters of `text` placed in `box` (pixels, y down) as `anchor` says, wrapped to
    /// its width when `wrap`, and cut at its edges (what falls outside is dropped).
    std::vector<Quad> layOut(std::string_view text, const UiDrawList::Rect& box, TextAnchor anchor,
                             bool wrap) const;

    /// UTF-8 to code points; a byte that starts no valid sequence reads as U+FFFD.
    static std::u32string decode(std::string_view text);

private:
    const GlyphAtlas& atlas_;
    float scale_;
};

} // namespace hh
