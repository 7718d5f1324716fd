#pragma once

#include "platform/core/Result.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/render/gl/GlContext.hpp"
#include "platform/render/gl/GlMesh.hpp"
#include "platform/render/gl/GlMeshCache.hpp"
#include "platform/render/gl/GlParticles.hpp"
#include "platform/render/gl/GlPostEffects.hpp"
#include "platform/render/gl/GlProgram.hpp"
#include "platform/render/gl/GlRenderTextures.hpp"
#include "platform/render/gl/GlShadowMap.hpp"
#include "platform/render/gl/GlTerrain.hpp"
#include "platform/render/gl/GlTextureCache.hpp"
#include "platform/render/gl/GlUiRenderer.hpp"
#include "platform/render/gl/GlView.hpp"
#include "platform/render/gl/GlWindow.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hh {

class Scene;

/// A rectangle of the screen a view is drawn in, pixels from the bottom left.
struct ViewBox {
    int x = 0, y = 0, width = 0, height = 0;
};

/// Draws frames with OpenGL into an offscreen frame of a fixed size, or into a window the
/// player sees at its drawable size, shown at the end of each frame: for each view the sky,
/// the terrains, each draw entry's sub-mesh with its material's shader and values, the
/// particles and the camera's effects; then the user interface. Meshes and textures are
/// read on first use and kept, by asset path, until the scene changes. The frame can be
/// read back or written as a PNG (a window's when it keeps its frames).
class GlRenderer : public RenderBackend {
public:
    struct Options {
        int width = 1280, height = 720;
        bool gles = false;
        std::filesystem::path shadersDir; ///< the folder of NAME.vert / NAME.frag
        /// Draws into a window on the display (`width` x `height` its first size) that
        /// follows the player's resizing and the game's resolution requests.
        bool window = false;
    };
    /// What the last frame presented cost (all zero when it was not drawn).
    struct Stats {
        int views = 0;              ///< camera views drawn
        std::int64_t drawCalls = 0; ///< every pass's, counted by gl::drawElements/drawArrays
        std::int64_t triangles = 0; ///< triangles those calls drew
        double presentSeconds = 0;  ///< wall time of `present` (with the driver's work: timed)
    };

    [[nodiscard]] static Result<std::unique_ptr<GlRenderer>> open(const Options& options);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void present(const RenderFrame& frame) override;
    /// The offscreen frame keeps its fixed size: the screen takes it. A window carries out
    /// the request and the screen takes the window's drawable size.
    void applyScreen(Screen& screen) override;

    /// The window drawn into; null for the offscreen frame.
    GlWindow* window() { return window_.get(); }
    /// Whether showing a window's frame waits for the display.
    bool vsync() const { return context_ && context_->vsync(); }
    /// A window keeps a copy of each frame it shows, for `pixels` (tests, screenshots).
    void setKeepFrames(bool keep) { keepFrames_ = keep; }

    /// Draws `scene` as its last frame left it (its front end's lists and its user
    /// interface, laid out on its engine's screen), without terrains:
    /// for tests and tools that step a world of their own.
    void render(Scene& scene);
    /// Whether `present` draws (a run that keeps only its last frame skips the others).
    void setDrawing(bool drawing) { drawing_ = drawing; }
    /// Whether the last frame presented was drawn.
    bool drewLastFrame() const { return drewLast_; }
    /// Draw calls, triangles and time of the last frame presented.
    const Stats& stats() const { return stats_; }
    /// Whether `present` waits until the driver has drawn the frame (glFinish), so that its
    /// time in `stats()` is the whole cost of drawing; off, the driver may finish later.
    void setTimed(bool timed) { timed_ = timed; }

    /// The last frame, RGBA, 8 bits a channel, the top row first (a window's: the last one
    /// kept, empty when none was).
    std::vector<std::uint8_t> pixels() const;
    /// Writes the last frame as a PNG file (see writePngFile).
    [[nodiscard]] Status writePng(const std::filesystem::path& file) const;

    /// The size of the frame drawn, in pixels (a window's: at the last frame).
    int width() const { return width_; }
    int height() const { return height_; }
    /// Meshes uploaded for the current scene.
    std::size_t cachedMeshes() const { return meshes_.size(); }
    /// Render textures with GPU storage for the current scene.
    std::size_t cachedRenderTextures() const { return renderTextures_.size(); }
    /// Draw calls the user interface took in the last frame.
    int uiDrawCalls() const { return ui_.lastDrawCalls(); }

    /// The terrain pass: what it drew last and keeps uploaded, and its memory budget.
    GlTerrain& terrain() { return terrain_; }
    /// Textures read for the current scene.
    std::size_t cachedTextures() const { return textures_.size(); }

private:
    explicit GlRenderer(const Options& options);
    void useScene(const Scene* scene);
    /// The program of shader `name`; with `defines`, the variant they make of a lit one.
    GlProgram& program(const std::string& name, const std::string& defines = "");
    void clearSceneResources();
    /// Draws a view into the bound target's rectangle at (x, y) of `width` x `height` pixels.
    void drawView(const RenderFrame& frame, const RenderView& view, int width, int height,
                  int x = 0, int y = 0);
    /// Draws a view rendered on demand into its render texture.
    void drawOffscreen(const RenderFrame& frame, const RenderView& view);
    /// The sky over the whole target; `behind` draws it only where nothing opaque was
    /// drawn (at the far plane, depth-tested), so it shades only the pixels it shows in.
    void drawSky(bool behind);
    /// The entries of the view with a queue in [first, last].
    void drawEntries(const RenderFrame& frame, const RenderView& view, const GlView& gl,
                     const std::string& defines, int first, int last);
    /// Reads the frame drawn into the bound framebuffer, the top row first.
    std::vector<std::uint8_t> readBack() const;

    Options options_;
    std::unique_ptr<GlContext> context_;
    std::unique_ptr<GlWindow> window_; ///< null: the offscreen frame
    int width_ = 0, height_ = 0;
    bool keepFrames_ = false;
    std::vector<std::uint8_t> kept_; ///< a window's last frame, when kept
    unsigned framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0, emptyVertexArray_ = 0;
    std::map<std::string, std::unique_ptr<GlProgram>> programs_;
    std::map<std::string, bool> readsLighting_; ///< by shader name
    GlMeshCache meshes_;
    GlTextureCache textures_;
    std::filesystem::path assetsDir_; ///< the current scene's
    GlRenderTextures renderTextures_;
    const Scene* scene_ = nullptr;
    bool drawing_ = true;
    bool drewLast_ = false;
    bool timed_ = false;
    Stats stats_;

    LightingView sky_; ///< the lighting the sky follows this frame
    GlShadowMap shadows_;
    GlTerrain terrain_;
    GlParticles particles_;
    GlPostEffects post_;
    GlUiRenderer ui_;
};

} // namespace hh
