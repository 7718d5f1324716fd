#pragma once

#include "platform/core/Vector2.hpp"
#include "platform/core/Vector3.hpp"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace hh {

/// A triangle mesh as plain data: one normal and uv per position, three indices per
/// triangle, each triangle wound so that (b - a) x (c - a) points out of the surface.
struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
};

/// The built-in mesh a `MeshRenderer::mesh` path names ("primitive:box", "primitive:cylinder",
/// "primitive:plane", "primitive:quad"), or nothing for any other path. The box is a unit
/// cube, the cylinder 2 m high with a 0.5 m radius, the plane 10 x 10 m facing up and the
/// quad 1 x 1 m facing -z; all centred on their origin.
std::optional<MeshData> primitiveMesh(std::string_view path);

} // namespace hh
