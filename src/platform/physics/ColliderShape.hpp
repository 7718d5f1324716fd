#pragma once

#include "platform/core/Vector3.hpp"

#include <span>

namespace hh {

/// A collider's shape in plain numbers, already scaled to the world, for the physics backend
/// to build: the kind, and the measures that kind uses.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh, Terrain };
    Kind kind = Kind::Box;
    Vector3 halfExtents;             ///< box: half edge lengths, metres
    float radius = 0;                ///< sphere and capsule, metres
    float cylinderHeight = 0;        ///< capsule: length of the cylinder between the caps, metres
    int axis = 1;                    ///< capsule: its axis, 0 x, 1 y, 2 z
    std::span<const float> vertices; ///< mesh: x y z per vertex, metres (kept by the collider)
    std::span<const int> indices;    ///< mesh: three vertex indices per triangle
    std::span<const float> heights;  ///< terrain: resolution² heights, metres, rows along z
    int resolution = 0;              ///< terrain: samples per side
    float minHeight = 0, maxHeight = 0; ///< terrain: the heights' range, metres
    Vector3 cellSize;                   ///< terrain: metres per cell along x and z (y: 1)
};

} // namespace hh
