#pragma once

#include <cstddef>

/// What one model file (`.gltf`, `.glb`) may ask of the game. A model over a bound is refused
/// whole with a message naming the bound, and drawn as a missing one; a texture over one of
/// the picture bounds is drawn magenta and the model keeps its shape. docs/limits.md gives
/// the reasons for each number.
namespace hh::modelLimits {

/// Bytes of the model file itself.
constexpr std::size_t kFileBytes = std::size_t{64} << 20;
/// Bytes of every external buffer and picture one model reads beside it, together.
constexpr std::size_t kExternalBytes = std::size_t{64} << 20;
/// How deep arrays and objects may nest in the file's description (JSON).
constexpr std::size_t kJsonDepth = 32;
/// Values (objects, arrays, strings, numbers, literals) in the file's description.
constexpr std::size_t kJsonValues = std::size_t{1} << 19;
/// Objects in the file's description: the parser makes a structure of up to a few kilobytes
/// for each (a material's is the largest).
constexpr std::size_t kJsonObjects = 32768;
/// Nodes in the file.
constexpr std::size_t kNodes = 8192;
/// Levels of nodes below a scene's root (a root node is level 1).
constexpr std::size_t kNodeDepth = 256;
/// Primitives drawn: sub-meshes of the mesh read, counting a mesh each time a node uses it.
constexpr std::size_t kPrimitives = 1024;
/// Vertices of the mesh read, after every node's use of its meshes is expanded.
constexpr std::size_t kVertices = std::size_t{1} << 20;
/// Indices (three a triangle) of the mesh read, likewise expanded.
constexpr std::size_t kIndices = std::size_t{3} << 20;
/// Bytes of the mesh read: 32 a vertex (position, normal, uv) and 4 an index.
constexpr std::size_t kMeshBytes = std::size_t{40} << 20;
/// Metres from the model's origin a position may lie once its nodes' transforms are applied:
/// the mesh's bounds, their size and their centre stay finite floats.
constexpr double kCoordinate = 1e6;
/// Bytes of one picture as the file holds it (PNG or JPEG).
constexpr std::size_t kPictureBytes = std::size_t{16} << 20;
/// Pixels on each side of one decoded picture.
constexpr int kPictureSide = 4096;
/// Bytes of every texture of one model once decoded (4 a pixel).
constexpr std::size_t kTextureBytes = std::size_t{128} << 20;

} // namespace hh::modelLimits
