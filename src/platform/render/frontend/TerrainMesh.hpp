#pragma once

#include "platform/render/PrimitiveMesh.hpp"
#include "platform/render/frontend/TerrainChunks.hpp"
#include "platform/render/frontend/TerrainView.hpp"

#include <cstddef>

namespace hh {

/// One chunk of a terrain at a level of detail, in world coordinates, ready to upload. At
/// level 0 its vertices are the height field's samples and its triangles are the physics
/// terrain's (each cell split along its (x+1, z)–(x, z+1) diagonal); coarser levels take
/// every 2^lod-th sample. Normals come from the full height field, the uv is the point's
/// place on the whole terrain (0..1 along x and z), and each edge hangs a skirt of
/// `chunk.skirt` metres that hides cracks to neighbours of another level.
MeshData terrainChunkMesh(const TerrainView& terrain, const TerrainChunk& chunk, int lod);

/// Bytes the chunk's mesh takes in GPU buffers (32-byte vertices, 4-byte indices), without
/// building it.
std::size_t terrainChunkBytes(const TerrainChunk& chunk, int lod);

} // namespace hh
