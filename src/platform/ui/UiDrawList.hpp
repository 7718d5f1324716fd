#pragma once

#include "platform/core/Color.hpp"
#include "platform/core/Vector2.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace hh {

/// A picture made on the CPU for the user interface: a font's glyph atlas, one coverage
/// byte a pixel, or a picture of colours (an `Image`'s run-time picture), four bytes a
/// pixel, the top row first. Its `id` is unique for the process and `version` grows
/// when its pixels change, so a backend uploads it once per change.
struct UiBitmap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha; ///< width × height bytes, 0 clear .. 255 covered
    std::vector<std::uint8_t> rgba;  ///< or width × height × 4 bytes of colour (a picture)
    std::uint64_t id = 0;
    std::uint64_t version = 0;
};

/// The user interface of one frame as quads in screen pixels (top-left origin, y down), in
/// drawing order, each with a colour, an optional texture, texture coordinates and a clip
/// rectangle.
struct UiDrawList {
    /// An upright rectangle in screen pixels, y down.
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
        float right() const { return x + width; }
        float bottom() const { return y + height; }
        bool operator==(const Rect&) const = default;
    };
    /// What a quad samples: an image's picture (an asset path, and the file it names) or a
    /// glyph atlas.
    struct Texture {
        std::string sprite;                     ///< asset path under assets/ (empty for an atlas)
        std::filesystem::path file;             ///< the sprite's file
        std::shared_ptr<const UiBitmap> bitmap; ///< a glyph atlas (null for a sprite)
    };
    struct Quad {
        /// Corners in screen pixels: top-left, top-right, bottom-right, bottom-left of the
        /// element (a turned element's corners turn with it).
        std::array<Vector2, 4> corners{};
        /// Texture coordinates of the top-left and bottom-right corners, 0..1 across the
        /// texture from its top-left (ignored without a texture).
        Vector2 uvMin{0, 0}, uvMax{1, 1};
        Color color = Color::white();
        int texture = -1; ///< index into `textures`; -1 draws plain colour
        Rect clip;        ///< nothing outside it is drawn
        /// The upright rectangle around the corners.
        Rect bounds() const;
    };

    float width = 1280, height = 720; ///< the screen the quads are laid out on, pixels
    std::vector<Texture> textures;
    std::vector<Quad> quads;
    /// Every glyph quad's index (a subset of `quads`), so a test or tool can tell text apart.
    std::vector<std::size_t> glyphQuads;
    /// The font size (pixels) of every text drawn (labels, then the overlay's texts), in
    /// drawing order, so a test or tool can tell how small the smallest is.
    std::vector<int> textSizes;
};

inline UiDrawList::Rect UiDrawList::Quad::bounds() const {
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = c.x < x0 ? c.x : x0;
        x1 = c.x > x1 ? c.x : x1;
        y0 = c.y < y0 ? c.y : y0;
        y1 = c.y > y1 ? c.y : y1;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace hh
