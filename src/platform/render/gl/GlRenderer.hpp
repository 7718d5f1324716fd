#pragma once

#include "platform/core/Result.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/render/gl/GlContext.hpp"
#include "platform/render/gl/GlMesh.hpp"
#include "platform/render/gl/GlParticles.hpp"
#include "platform/render/gl/GlPostEffects.hpp"
#include "platform/render/gl/GlProgram.hpp"
#include "platform/render/gl/GlRenderTextures.hpp"
#include "platform/render/gl/GlShadowMap.hpp"
#include "platform/render/gl/GlTerrain.hpp"
#include "platform/render/gl/GlUiRenderer.hpp"
#include "platform/render/gl/GlView.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hh {

class Scene;

/// Draws frames with OpenGL into an offscreen frame of a fixed size: for each view the sky,
/// the terrains, each draw entry's mesh in its material's main colour lit by the sun, the
/// particles and the camera's effects; then the user interface. Meshes are uploaded on
/// first use and kept, by name, until the scene changes. The frame can be read back or
/// written as a PNG.
class GlRenderer : public RenderBackend {
public:
    struct Options {
        int width = 1280, height = 720;
        bool gles = false;
        std::filesystem::path shadersDir; ///< the folder of NAME.vert / NAME.frag
    };

    [[nodiscard]] static Result<std::unique_ptr<GlRenderer>> open(const Options& options);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void present(const RenderFrame& frame) override;
    /// The frame keeps its fixed size: the screen takes it.
    void applyScreen(Screen& screen) override;

    /// Draws `scene` as its last frame left it (its front end's lists), without terrains:
    /// for tests and tools that step a world of their own.
    void render(Scene& scene);
    /// Whether `present` draws (a run that keeps only its last frame skips the others).
    void setDrawing(bool drawing) { drawing_ = drawing; }
    /// Whether the last frame presented was drawn.
    bool drewLastFrame() const { return drewLast_; }

    /// The last frame, RGBA, 8 bits a channel, the top row first.
    std::vector<std::uint8_t> pixels() const;
    /// Writes the last frame as a PNG file.
    [[nodiscard]] Status writePng(const std::filesystem::path& file) const;

    int width() const { return options_.width; }
    int height() const { return options_.height; }
    /// Meshes uploaded for the current scene.
    std::size_t cachedMeshes() const { return meshes_.size(); }
    /// Render textures with GPU storage for the current scene.
    std::size_t cachedRenderTextures() const { return renderTextures_.size(); }

private:
    explicit GlRenderer(const Options& options);
    const GlMesh* mesh(const std::string& path);
    void useScene(const Scene* scene);
    GlProgram& program(const std::string& name);
    void clearSceneResources();
    void drawView(const RenderFrame& frame, const RenderView& view, int width, int height);
    /// Draws a view rendered on demand into its render texture.
    void drawOffscreen(const RenderFrame& frame, const RenderView& view);
    void drawSky(const RenderView& view);
    void drawEntries(const RenderFrame& frame, const RenderView& view, const GlView& gl);

    Options options_;
    std::unique_ptr<GlContext> context_;
    unsigned framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0, emptyVertexArray_ = 0;
    std::map<std::string, std::unique_ptr<GlProgram>> programs_;
    std::map<std::string, std::unique_ptr<GlMesh>> meshes_; ///< null: no such mesh
    GlRenderTextures renderTextures_;
    const Scene* scene_ = nullptr;
    bool drawing_ = true;
    bool drewLast_ = false;
    GlShadowMap shadows_;
    GlTerrain terrain_;
    GlParticles particles_;
    GlPostEffects post_;
    GlUiRenderer ui_;
};

} // namespace hh
