#pragma once

#include "platform/render/gl/GlTexture.hpp"
#include "platform/ui/UiDrawList.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hh {

class GlProgram;

/// Draws the user interface over the frame: its quads in as few draw calls as its textures
/// allow (eight textures a call), blended by their opacity. Pictures are read once per scene
/// (a missing one is drawn magenta, logged once); glyph atlases are uploaded once per change
/// and kept across scenes while the fonts keep them (dropped once their bitmap is gone).
class GlUiRenderer {
public:
    GlUiRenderer() = default;
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    /// Draws `ui` over the bound frame, its screen stretched over the whole viewport.
    void draw(const UiDrawList& ui, GlProgram& program);
    /// Drops the pictures of the scene that ended.
    void clearSceneResources() {
        sprites_.clear();
        pictures_.clear();
    }
    /// Draw calls the last `draw` made.
    int lastDrawCalls() const { return drawCalls_; }
    /// Glyph atlases uploaded and kept now.
    int atlasTextures() const { return static_cast<int>(atlases_.size()); }

private:
    const GlTexture* texture(const UiDrawList::Texture& t);

    struct Atlas {
        std::uint64_t version = 0;
        std::unique_ptr<GlTexture> texture;
        std::weak_ptr<const UiBitmap> bitmap; ///< a glyph atlas's: its texture goes with it
    };
    unsigned vertexArray_ = 0, vertices_ = 0;
    std::map<std::string, std::unique_ptr<GlTexture>> sprites_;
    std::map<std::uint64_t, Atlas> atlases_;
    std::map<std::uint64_t, Atlas> pictures_; ///< images' run-time pictures, kept per scene
    std::vector<float> packed_;
    int drawCalls_ = 0;
};

} // namespace hh
