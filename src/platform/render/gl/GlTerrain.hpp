#pragma once

#include "platform/render/LightingView.hpp"
#include "platform/render/TerrainView.hpp"
#include "platform/render/gl/GlMesh.hpp"
#include "platform/render/gl/GlProgram.hpp"
#include "platform/render/gl/GlView.hpp"

#include <map>
#include <memory>
#include <vector>

namespace hh {

/// Draws the frame's height-field terrains, each built into GPU meshes on first sight and
/// kept until the scene changes.
class GlTerrain {
public:
    void draw(const std::vector<TerrainView>& terrains, const GlView& view,
              const LightingView& lighting, GlProgram& program);
    /// Forgets every terrain (the scene changed).
    void clear() { meshes_.clear(); }

private:
    std::map<const void*, std::unique_ptr<GlMesh>> meshes_;
};

} // namespace hh
