#pragma once

#include "platform/ui/font/Font.hpp"
#include "platform/ui/font/GlyphAtlas.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <utility>

namespace hh {

/// The fonts the user interface draws with, read once, and their atlases, baked once per
/// pixel size and shared by every text of that size for the life of the program.
class FontLibrary {
public:
    /// Atlases are baked up to this size; larger text scales the largest one up.
    static constexpr int kLargestBaked = 128;

    /// The program's library.
    static FontLibrary& shared();

    /// The atlas of the font in `file` at `pixelSize` (at most `kLargestBaked`); null when the
    /// font cannot be read, which is logged once per file.
    const GlyphAtlas* atlas(const std::filesystem::path& file, int pixelSize);

private:
    std::map<std::filesystem::path, std::unique_ptr<Font>> fonts_; ///< null: unreadable
    std::map<std::pair<std::filesystem::path, int>, std::unique_ptr<GlyphAtlas>> atlases_;
};

} // namespace hh
