#pragma once

#include "platform/core/Quaternion.hpp"
#include "platform/core/Vector3.hpp"

#include <vector>

namespace hh {

/// A height-field terrain to draw: a square grid of heights in metres laid out like the
/// physics terrain (the corner at `origin`, `size` metres along the local x and z axes).
struct TerrainView {
    const void* key = nullptr; ///< identity of the terrain (caches follow it)
    Vector3 origin;
    Quaternion rotation;
    Vector3 size;
    int resolution = 0; ///< samples per side
    /// Metres above `origin` along the local up axis, resolution² of them, rows along z;
    /// valid for the frame.
    const std::vector<float>* heights = nullptr;
};

} // namespace hh
