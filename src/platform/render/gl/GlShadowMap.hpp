#pragma once

#include "platform/render/frontend/RenderFrame.hpp"
#include "platform/render/gl/GlMesh.hpp"
#include "platform/render/gl/GlProgram.hpp"
#include "platform/render/gl/GlRenderTarget.hpp"
#include "platform/render/gl/GlView.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace hh {

/// The sun's shadow map: a depth texture the sun sees the frame's entries in (terrains take it),
/// fitted around the main camera's view up to the quality level's shadow distance, and
/// rendered before the views that sample it. The level's map size 0 means no shadows.
class GlShadowMap {
public:
    /// Finds the GPU mesh of a mesh path (null: none).
    using MeshLookup = std::function<const GlMesh*(const std::string&)>;

    /// Renders the map for `frame` seen by `main` with `depth` (a position-only program);
    /// afterwards `shadow()` says how to sample it (texture 0: no shadows this frame).
    /// Leaves the framebuffer and viewport for the caller to set.
    void render(const RenderFrame& frame, const RenderView* main, const MeshLookup& meshes,
                GlProgram& depth);
    /// How this frame's views sample the map.
    const GlView::Shadow& shadow() const { return shadow_; }
    /// Forgets the terrains' meshes (the scene changed).
    void clear() { terrains_.clear(); }

private:
    std::unique_ptr<GlRenderTarget> target_;
    std::map<const void*, std::unique_ptr<GlMesh>> terrains_;
    GlView::Shadow shadow_;
};

} // namespace hh
