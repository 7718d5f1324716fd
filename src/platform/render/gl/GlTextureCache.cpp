/*
 * Looks textures up by asset path and, on a miss, resolves and reads the file, keeping the outcome
 * so that later calls cost one map search.
 */
#include "platform/render/gl/GlTextureCache.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/AssetFile.hpp"

namespace hh {

const GlTexture& GlTextureCache::white() {
    if (!white_) white_ = GlTexture::fromPixels(1, 1, {255, 255, 255, 255}, false, true);
    return *white_;
}

const GlTexture& GlTextureCache::get(const std::filesystem::path& assetsDir,
                                     const std::string& path) {
    if (path.empty()) return white();
    if (!magenta_) magenta_ = GlTexture::magenta();
    if (auto found = textures_.find(path); found != textures_.end())
        return found->second ? *found->second : *magenta_;
    // The empty slot goes in before the read, so a failure leaves a null behind: the next call for
    // this path finds it above and returns magenta without reading or logging again.
    auto& slot = textures_[path];
    auto file = resolveAsset(assetsDir, path);
    if (!file) {
        logLine("Renderer: texture '" + path + "': " + file.error() + "; drawn magenta");
        return *magenta_;
    }
    auto texture = GlTexture::fromFile(file.value());
    if (!texture) {
        logLine("Renderer: texture '" + path + "': " + texture.error() + "; drawn magenta");
        return *magenta_;
    }
    slot = std::move(texture.value());
    return *slot;
}

} // namespace hh
