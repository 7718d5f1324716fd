#pragma once

#include "platform/ui/font/Font.hpp"
#include "platform/ui/font/GlyphAtlas.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <utility>

namespace hh {

/// The fonts the user interface draws with, read once, and their atlases, baked once per
/// pixel size and shared by every text of that size. A screen of a new UI scale asks for new
/// sizes, so only the atlases asked for last are kept: a window dragged through many sizes
/// does not pile them up. An atlas stays valid until `kKeptAtlases` others have been asked
/// for since it was (its bitmap for as long as a draw list holds it).
class FontLibrary {
public:
    /// Atlases are baked up to this size; larger text scales the largest one up.
    static constexpr int kLargestBaked = 128;
    /// Atlases kept at most, the least recently asked for dropped first: several screens'
    /// worth of the game's (font size, face) pairs.
    static constexpr int kKeptAtlases = 64;

    /// The program's library.
    static FontLibrary& shared();

    /// The atlas of the font in `file` at `pixelSize` (at most `kLargestBaked`); null when the
    /// font cannot be read, which is logged once per file.
    const GlyphAtlas* atlas(const std::filesystem::path& file, int pixelSize);
    /// How many atlases are kept now.
    int atlasCount() const { return static_cast<int>(atlases_.size()); }

private:
    struct Kept {
        std::unique_ptr<GlyphAtlas> atlas;
        unsigned long long lastAsked = 0;
    };
    std::map<std::filesystem::path, std::unique_ptr<Font>> fonts_; ///< null: unreadable
    std::map<std::pair<std::filesystem::path, int>, Kept> atlases_;
    unsigned long long asked_ = 0; ///< requests so far, the clock of `lastAsked`
};

} // namespace hh
