#pragma once

#include "platform/render/frontend/LightingView.hpp"
#include "platform/render/frontend/TerrainChunks.hpp"
#include "platform/render/frontend/TerrainView.hpp"
#include "platform/render/gl/GlMesh.hpp"
#include "platform/render/gl/GlProgram.hpp"
#include "platform/render/gl/GlTexture.hpp"
#include "platform/render/gl/GlView.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hh {

/// Draws the frame's height-field terrains chunk by chunk: the chunks in the view at the
/// level of detail their distance asks for, each uploaded when first needed and let go
/// again, least recently drawn first, once the uploaded meshes pass a memory budget; the
/// ground painted from the terrain's splat map and textures. Around each terrain its apron
/// (`TerrainApron`) carries the ground on to the horizon, in the same paint.
class GlTerrain {
public:
    /// What the last `draw` did, and what stays uploaded.
    struct Stats {
        int chunksDrawn = 0;    ///< over all terrains, in the last draw
        int meshesUploaded = 0; ///< in the last draw
        std::size_t meshes = 0; ///< chunk meshes kept in GPU memory
        std::size_t bytes = 0;  ///< their size in GPU buffers
    };

    /// Bytes of chunk meshes kept before the least recently drawn are let go (default 48 MiB).
    void setBudget(std::size_t bytes) { budget_ = bytes; }
    void draw(const std::vector<TerrainView>& terrains, const GlView& view,
              const LightingView& lighting, GlProgram& program);
    /// Forgets every terrain and texture (the scene changed).
    void clear();
    const Stats& stats() const { return stats_; }

private:
    struct Piece {
        std::unique_ptr<GlMesh> mesh;
        std::size_t bytes = 0;
        std::uint64_t lastDrawn = 0;
    };
    struct Terrain {
        const std::vector<float>* heights = nullptr;
        int resolution = 0;
        std::unique_ptr<TerrainChunks> chunks;
        std::map<std::pair<int, int>, Piece> pieces; ///< by chunk and level of detail
        std::unique_ptr<GlMesh> apron;               ///< the ground past its edge
    };
    Terrain& terrainFor(const TerrainView& view);
    const GlMesh& piece(const TerrainView& view, Terrain& terrain, TerrainChunkDraw draw);
    const GlTexture& texture(const std::filesystem::path& file, bool repeat);
    const GlTexture& plain(std::size_t layer);
    void keepWithinBudget();

    std::map<const void*, Terrain> terrains_;
    std::map<std::string, std::unique_ptr<GlTexture>> textures_;
    std::unique_ptr<GlTexture> magenta_;
    std::array<std::unique_ptr<GlTexture>, 4> plain_;
    std::vector<TerrainChunkDraw> selected_;
    std::size_t budget_ = std::size_t{48} << 20;
    std::uint64_t frame_ = 0;
    Stats stats_;
};

} // namespace hh
