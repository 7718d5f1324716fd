#pragma once

#include "platform/core/Quaternion.hpp"
#include "platform/core/Vector3.hpp"

#include <array>
#include <filesystem>
#include <vector>

namespace hh {

/// How a terrain's ground is painted: the splat map that weighs its four ground textures and
/// the textures themselves, as files (empty: not given).
struct TerrainLook {
    /// RGBA weights of grass, dirt, rock and mud over the whole terrain, seen from above with
    /// +x to the right and +z up the image; empty: grass everywhere, rock on steep slopes.
    std::filesystem::path splatMap;
    std::array<std::filesystem::path, 4> layers; ///< grass, dirt, rock, mud (empty: plain colour)
    float tiling = 4;        ///< metres of ground one repeat of a texture covers
    float rockSlope = 35;    ///< degrees from which open ground turns to rock
    float lodDistance = 100; ///< metres within which chunks are drawn at full detail
};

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
    TerrainLook look;
};

} // namespace hh
