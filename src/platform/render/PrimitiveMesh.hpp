#pragma once

#include "platform/core/Vector2.hpp"
#include "platform/core/Vector3.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

/// A run of a mesh's indices drawn with one material.
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    int picture = -1; ///< its main texture: an index into MeshData::pictures, -1 for none
};

/// A picture a model file carries for the main texture of some of its sub-meshes, as the
/// file holds it (PNG or JPEG bytes, not decoded), or why it could not be had.
struct MeshPicture {
    std::string name;  ///< how messages name it ("picture 0 'bark'")
    std::string bytes; ///< empty when `error` says why
    std::string error; ///< empty when the bytes are there
};

/// A box aligned with the mesh's own axes.
struct MeshBounds {
    Vector3 min, max;
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
};

/// A triangle mesh as plain data: one normal and uv per position, three indices per
/// triangle, each triangle wound so that (b - a) x (c - a) points out of the surface.
/// Uvs start at the bottom left of an image (v up).
struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    /// The parts drawn with a material each, in material order; empty: one part, all indices.
    std::vector<SubMesh> subMeshes;
    /// The pictures sub-meshes name (models only; empty when their reader was not asked).
    std::vector<MeshPicture> pictures;

    /// How many parts there are (at least 1).
    std::size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    /// The smallest box around every position (a zero box at the origin when there is none).
    MeshBounds bounds() const;
};

/// The built-in mesh a `MeshRenderer::mesh` path names ("primitive:box", "primitive:cylinder",
/// "primitive:wheel", "primitive:plane", "primitive:quad"), or nothing for any other path. The
/// box is a unit cube, the cylinder 2 m high with a 0.5 m radius, the plane 10 x 10 m facing
/// up and the quad 1 x 1 m facing -z; all centred on their origin. The wheel is 1 m across
/// and 0.4 m wide on the x axis, a treaded tyre (sub-mesh 0) round a rim (sub-mesh 1).
std::optional<MeshData> primitiveMesh(std::string_view path);

} // namespace hh
