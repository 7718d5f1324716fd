#pragma once

#include "platform/render/PrimitiveMesh.hpp"

#include <optional>

namespace hh {

class Scene;

/// The first active terrain's height field as one mesh in world coordinates (at most 257
/// samples a side, normals from neighbouring heights), or nothing when the scene has none.
std::optional<MeshData> terrainMesh(const Scene& scene);

} // namespace hh
