#pragma once

#include "platform/render/frontend/Frustum.hpp"
#include "platform/render/frontend/TerrainView.hpp"

#include <cstddef>
#include <utility>
#include <vector>

namespace hh {

/// One square piece of a terrain's grid: the samples it covers and its bounds in the world.
struct TerrainChunk {
    int firstX = 0, firstZ = 0;    ///< its first sample along x and z
    int cellsX = 0, cellsZ = 0;    ///< cells it covers (its last row and column may be short)
    float lowest = 0, highest = 0; ///< metres above the terrain's origin, of its samples
    float skirt = 0; ///< metres its edges hang down, so that no crack opens to a neighbour
    Vector3 boundsMin, boundsMax; ///< world box around it, skirts included
    Vector3 center;               ///< of that box
    float radius = 0;             ///< of the sphere around that box
};

/// A chunk to draw and the level of detail to draw it at.
struct TerrainChunkDraw {
    int chunk = 0;
    int lod = 0; ///< 0: every sample; each level takes every second sample of the one before
};

/// A terrain's grid cut into square chunks of `kChunkCells` cells, with their bounds, and the
/// choice of which to draw from a camera and how finely: those outside its view volume (far
/// plane included) are left out, and the detail halves each time the distance doubles past
/// the terrain's `lodDistance`.
class TerrainChunks {
public:
    static constexpr int kChunkCells = 32;

    /// The layout of `terrain` (no chunks when it has no valid heights).
    explicit TerrainChunks(const TerrainView& terrain);

    const std::vector<TerrainChunk>& chunks() const { return chunks_; }
    int chunksPerSide() const { return perSide_; }
    /// Levels of detail a chunk has: the coarsest draws only its corners.
    int levels() const { return levels_; }
    /// The level of detail for a chunk whose nearest point is `distance` metres away.
    int lodAt(float distance) const;
    /// The chunks to draw for a camera at `eye` with this view volume, nearest first.
    void select(const Frustum& frustum, Vector3 eye, std::vector<TerrainChunkDraw>& out) const;
    /// Distance from `point` to a chunk's world box (0 inside it).
    float distanceTo(const TerrainChunk& chunk, Vector3 point) const;

private:
    std::vector<TerrainChunk> chunks_;
    int perSide_ = 0, levels_ = 1;
    float lodDistance_ = 100;
    mutable std::vector<std::pair<float, TerrainChunkDraw>> scratch_; ///< select's, kept
};

} // namespace hh
