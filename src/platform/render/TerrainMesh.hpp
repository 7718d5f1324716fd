#pragma once

#include "platform/render/PrimitiveMesh.hpp"
#include "platform/render/TerrainView.hpp"

namespace hh {

/// A terrain's height field as one mesh in world coordinates (at most 257 samples a side,
/// normals from neighbouring heights); empty when it has no heights.
MeshData terrainMesh(const TerrainView& terrain);

} // namespace hh
