#pragma once

#include "platform/core/Result.hpp"
#include "platform/render/PrimitiveMesh.hpp"

#include <filesystem>
#include <string_view>

namespace hh::gltf {

/// Whether a read gathers the pictures of the model's textures (drawing) or not (bounds).
enum class Pictures { Gather, Skip };

/// The triangles of a glTF 2.0 model as one mesh: every primitive of every mesh the default
/// scene's nodes use (all root nodes when there is no scene) becomes a sub-mesh, in node
/// order, with the node transforms baked in. Positions are required; normals are computed
/// when absent, uvs are zero when absent; 8, 16 and 32-bit indices, or none. The file's
/// right-handed axes become the engine's left-handed ones (x is mirrored). `bytes` are a
/// `.gltf` text or a `.glb` container read from `file`; external buffers and pictures are
/// read beside it and only from inside `assetsDir`. With `Pictures::Gather` each sub-mesh
/// whose material has a base colour texture names its picture (a picture that cannot be had
/// says why and fails nothing). Anything out of range, or past modelLimits, is refused with
/// a message.
[[nodiscard]] Result<MeshData> readMesh(std::string_view bytes, const std::filesystem::path& file,
                                        const std::filesystem::path& assetsDir,
                                        Pictures pictures = Pictures::Gather);

} // namespace hh::gltf
