/*
 * Answers requests for an atlas from a map keyed by font file and pixel size, opening the font and
 * baking only on a miss. Each request ticks a counter that stamps the atlas it returns, and those
 * stamps decide which one is dropped.
 */
#include "platform/ui/font/FontLibrary.hpp"

#include "platform/core/Log.hpp"

#include <algorithm>

namespace hh {

FontLibrary& FontLibrary::shared() {
    static FontLibrary library;
    return library;
}

const GlyphAtlas* FontLibrary::atlas(const std::filesystem::path& file, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kLargestBaked);
    auto key = std::pair(file, pixelSize);
    ++asked_;
    if (auto it = atlases_.find(key); it != atlases_.end()) {
        it->second.lastAsked = asked_;
        return it->second.atlas.get();
    }
    auto [font, fresh] = fonts_.try_emplace(file);
    // The null entry stays in the map when opening fails, so later requests neither reopen the
    // file nor log again.
    if (fresh) {
        auto opened = Font::open(file);
        if (opened)
            font->second = std::move(opened.value());
        else
            logLine("UI: " + opened.error() + "; its text is not drawn");
    }
    if (!font->second) return nullptr;
    if (static_cast<int>(atlases_.size()) >= kKeptAtlases) {
        auto oldest = std::min_element(atlases_.begin(), atlases_.end(), [](auto& a, auto& b) {
            return a.second.lastAsked < b.second.lastAsked;
        });
        // Dropped before the new entry goes in, whose stamp would still be 0.
        atlases_.erase(oldest);
    }
    Kept& kept = atlases_[key];
    kept.atlas = font->second->bake(pixelSize);
    kept.lastAsked = asked_;
    return kept.atlas.get();
}

} // namespace hh
