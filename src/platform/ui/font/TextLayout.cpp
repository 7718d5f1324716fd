/*
 * Turns UTF-8 text into placed letter quads: the bytes are decoded to code points, split into
 * lines, and each line is walked with a pen that adds advances and kerning. Measuring and placing
 * share the same line breaking and width sums, so they agree on the size of a block. Atlas metrics
 * are in baked pixels and are multiplied by one scale factor on the way out.
 */
#include "platform/ui/font/TextLayout.hpp"

#include <algorithm>
#include <cmath>

namespace hh {

namespace {

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

std::u32string_view trimmedRight(std::u32string_view s) {
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

TextLayout::TextLayout(const GlyphAtlas& atlas, float size)
    : atlas_(atlas), scale_(size / static_cast<float>(atlas.pixelSize())) {}

float TextLayout::lineHeight() const {
    return atlas_.lineHeight() * scale_;
}

std::u32string TextLayout::decode(std::string_view text) {
    std::u32string out;
    // The byte count is an upper bound: each pass uses at least one byte and adds one code point.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a sequence. For C3 A9, C3 >> 5 is 6, so one byte follows: the lead gives 3,
        // and (3 << 6) | 0x29 is U+00E9.
        const int extra = b < 0x80         ? 0
                          : (b >> 5) == 6  ? 1
                          : (b >> 4) == 14 ? 2
                          : (b >> 3) == 30 ? 3
                                           : -1;
        char32_t c = extra == 0   ? b
                     : extra == 1 ? (b & 0x1f)
                     : extra == 2 ? (b & 0x0f)
                                  : (b & 0x07);
        // A sequence cut short by the end of the text fails here, before the loop could read past
        // it.
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xc0) == 0x80;
            c = (c << 6) | (next & 0x3f);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Only one byte is skipped, so a good letter after a broken lead survives: C3 41 reads
            // as U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

float TextLayout::width(std::u32string_view line) const {
    float w = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (const GlyphAtlas::Glyph* g = atlas_.glyph(line[i])) w += g->advance;
        if (i + 1 < line.size()) w += atlas_.kerning(line[i], line[i + 1]);
    }
    return w * scale_;
}

// There is at least one line, even for empty text, and a final '\n' adds an empty one. Without
// wrapping, lines keep their trailing spaces; with it they are trimmed.
std::vector<std::u32string> TextLayout::lines(std::string_view text, float maxWidth) const {
    const std::u32string all = decode(text);
    std::vector<std::u32string> out;
    std::u32string_view rest = all;
    for (;;) {
        const std::size_t end = rest.find(U'\n');
        std::u32string_view paragraph = rest.substr(0, end);
        if (maxWidth <= 0) {
            out.emplace_back(paragraph);
        } else {
            // Greedy: words go on the line while it fits; a word wider than a whole line is
            // broken between letters.
            std::u32string line;
            std::size_t i = 0;
            while (i < paragraph.size()) {
                std::size_t wordEnd = i;
                while (wordEnd < paragraph.size() && !isSpace(paragraph[wordEnd]))
                    ++wordEnd;
                while (wordEnd < paragraph.size() && isSpace(paragraph[wordEnd]))
                    ++wordEnd;
                // A word carries the spaces after it, and they are left out when the fit is
                // tested. With every character 10 wide and a limit of 60, "ab cde fg" breaks into
                // "ab cde" and "fg", although "ab cde " would be 70.
                std::u32string_view word = paragraph.substr(i, wordEnd - i);
                std::u32string tried = line + std::u32string(word);
                // An empty line takes the word whatever its width; otherwise a word that is too
                // long would be sent to a new line forever.
                if (width(trimmedRight(tried)) <= maxWidth || line.empty()) {
                    if (line.empty() && width(trimmedRight(word)) > maxWidth) {
                        // Letters one by one, at least one a line.
                        for (char32_t c : trimmedRight(word)) {
                            if (!line.empty() && width(line + c) > maxWidth) {
                                out.push_back(line);
                                line.clear();
                            }
                            line.push_back(c);
                        }
                        // The spaces go back on after the last piece, so the next word does not
                        // run into it.
                        line.append(word.substr(trimmedRight(word).size()));
                    } else {
                        line = std::move(tried);
                    }
                } else {
                    out.emplace_back(trimmedRight(line));
                    line.clear();
                    continue; // the word starts the next line
                }
                i = wordEnd;
            }
            out.emplace_back(trimmedRight(line));
        }
        if (end == std::u32string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return out;
}

Vector2 TextLayout::measure(std::string_view text, float maxWidth) const {
    const auto all = lines(text, maxWidth);
    float w = 0;
    for (const auto& line : all)
        w = std::max(w, width(trimmedRight(line)));
    // Empty text is still one line high.
    return {w, lineHeight() * static_cast<float>(all.size())};
}

std::vector<TextLayout::Quad> TextLayout::layOut(std::string_view text, const UiDrawList::Rect& box,
                                                 TextAnchor anchor, bool wrap) const {
    std::vector<Quad> out;
    if (box.width <= 0 || box.height <= 0) return out;
    const auto all = lines(text, wrap ? box.width : 0);
    // The anchor's value is read as row × 3 + column: 5 gives column 2 and row 1, the right edge
    // at middle height.
    const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    const float block = lineHeight() * static_cast<float>(all.size());
    float top = box.y;
    // A block taller than the box gets a negative offset and sticks out equally above and below,
    // where the cut below trims it.
    if (row == 1) top = box.y + (box.height - block) / 2;
    if (row == 2) top = box.bottom() - block;
    // Whole pixels for the pen, so letters land on the atlas's pixels and stay sharp.
    const float firstBaseline = top + atlas_.ascent() * scale_;
    for (std::size_t k = 0; k < all.size(); ++k) {
        const std::u32string& line = all[k];
        const float baseline = std::round(firstBaseline + lineHeight() * static_cast<float>(k));
        const std::u32string_view shown = trimmedRight(line);
        const float w = width(shown);
        float pen = box.x;
        if (column == 1) pen = box.x + (box.width - w) / 2;
        if (column == 2) pen = box.right() - w;
        pen = std::round(pen);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const GlyphAtlas::Glyph* g = atlas_.glyph(shown[i]);
            if (!g) continue;
            Quad q{pen + g->x0 * scale_,
                   baseline + g->y0 * scale_,
                   pen + g->x1 * scale_,
                   baseline + g->y1 * scale_,
                   g->u0,
                   g->v0,
                   g->u1,
                   g->v1};
            // The pen moves before the skips below, so spaces and letters outside the box still
            // take up their room.
            pen += g->advance * scale_;
            if (i + 1 < shown.size()) pen += atlas_.kerning(shown[i], shown[i + 1]) * scale_;
            if (q.x1 <= q.x0 || q.y1 <= q.y0) continue; // a space
            // Cut at the box, the atlas coordinates with it.
            const float cx0 = std::max(q.x0, box.x), cx1 = std::min(q.x1, box.right());
            const float cy0 = std::max(q.y0, box.y), cy1 = std::min(q.y1, box.bottom());
            if (cx1 <= cx0 || cy1 <= cy0) continue;
            // Maps a cut edge to its share of the atlas span: a letter from x 10 to 20 with u 0.2
            // to 0.4, cut at 15, starts at u 0.3. The empty quads skipped above would divide by
            // zero here.
            auto u = [&](float x) { return q.u0 + (q.u1 - q.u0) * (x - q.x0) / (q.x1 - q.x0); };
            auto v = [&](float y) { return q.v0 + (q.v1 - q.v0) * (y - q.y0) / (q.y1 - q.y0); };
            out.push_back({cx0, cy0, cx1, cy1, u(cx0), v(cy0), u(cx1), v(cy1)});
        }
    }
    return out;
}

} // namespace hh
