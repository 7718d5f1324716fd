#pragma once

#include "platform/core/Color.hpp"
#include "platform/core/Result.hpp"
#include "platform/render/PrimitiveMesh.hpp"
#include "platform/render/gl/GlContext.hpp"
#include "platform/render/gl/GlProgram.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hh {

class MeshRenderer;
class Scene;

/// What the renderer draws this frame: every enabled MeshRenderer on an active object, in
/// creation order. (The one place a culled, sorted list from the render front end goes.)
std::vector<const MeshRenderer*> gatherDrawList(const Scene& scene);

/// Draws a scene with OpenGL into an offscreen frame of a fixed size: the main camera's
/// view, a sky gradient, each renderer's mesh in its material's main colour lit by one
/// directional sun. Meshes are uploaded on first use and kept, by name, until the scene
/// changes. The frame can be read back or written as a PNG.
class GlRenderer {
public:
    struct Options {
        int width = 1280, height = 720;
        bool gles = false;
        std::filesystem::path shadersDir; ///< the folder of NAME.vert / NAME.frag
    };

    [[nodiscard]] static Result<std::unique_ptr<GlRenderer>> open(const Options& options);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Gives `scene` a ground mesh in world coordinates (a terrain's height field), drawn
    /// in `color` until the scene changes.
    void setGround(const Scene& scene, const MeshData& mesh, Color color);
    /// Draws one frame of `scene`.
    void render(const Scene& scene);
    /// The last frame, RGBA, 8 bits a channel, the top row first.
    std::vector<std::uint8_t> pixels() const;
    /// Writes the last frame as a PNG file.
    [[nodiscard]] Status writePng(const std::filesystem::path& file) const;

    int width() const { return options_.width; }
    int height() const { return options_.height; }
    /// Meshes uploaded for the current scene.
    std::size_t cachedMeshes() const { return meshes_.size(); }

private:
    struct GpuMesh;
    explicit GlRenderer(const Options& options);
    const GpuMesh* mesh(const std::string& path);
    static std::unique_ptr<GpuMesh> upload(const MeshData& data);
    void useScene(const Scene& scene);
    GlProgram& program(const std::string& name);
    void clearMeshes();

    Options options_;
    std::unique_ptr<GlContext> context_;
    unsigned framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0, emptyVertexArray_ = 0;
    std::map<std::string, std::unique_ptr<GlProgram>> programs_;
    std::map<std::string, std::unique_ptr<GpuMesh>> meshes_; ///< null: no such mesh
    const Scene* meshesScene_ = nullptr;
    std::unique_ptr<GpuMesh> ground_;
    Color groundColor_;
};

} // namespace hh
