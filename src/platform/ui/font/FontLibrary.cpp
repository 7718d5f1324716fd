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
    if (auto it = atlases_.find(key); it != atlases_.end()) return it->second.get();
    auto [font, fresh] = fonts_.try_emplace(file);
    if (fresh) {
        auto opened = Font::open(file);
        if (opened)
            font->second = std::move(opened.value());
        else
            logLine("UI: " + opened.error() + "; its text is not drawn");
    }
    if (!font->second) return nullptr;
    return (atlases_[key] = font->second->bake(pixelSize)).get();
}

} // namespace hh
