#pragma once

#include "platform/render/gl/GlTexture.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace hh {

/// The textures of one scene on the GPU, by asset path, read (PNG or JPEG, with mipmaps) on
/// first use. A texture that cannot be read is drawn magenta and logged once, naming it.
/// `clear` frees them all (scene change); the white and magenta stand-ins stay.
class GlTextureCache {
public:
    /// The texture `path` names under `assetsDir`: white for an empty path, magenta for one
    /// that cannot be read.
    const GlTexture& get(const std::filesystem::path& assetsDir, const std::string& path);
    /// One white pixel: what a material without a texture samples.
    const GlTexture& white();
    void clear() { textures_.clear(); }
    /// Textures looked for so far (read or missing).
    std::size_t size() const { return textures_.size(); }

private:
    std::map<std::string, std::unique_ptr<GlTexture>, std::less<>> textures_; ///< null: missing
    std::unique_ptr<GlTexture> white_, magenta_;
};

} // namespace hh
