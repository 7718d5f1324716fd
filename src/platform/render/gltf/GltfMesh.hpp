#pragma once

#include "platform/core/Result.hpp"
#include "platform/render/PrimitiveMesh.hpp"

#include <filesystem>
#include <string_view>

namespace hh::gltf {

/// The triangles of a glTF 2.0 model as one mesh: every primitive of every mesh the default
/// scene's nodes use (all root nodes when there is no scene) becomes a sub-mesh, in node
/// order, with the node transforms baked in. Positions are required; normals are computed
/// when absent, uvs are zero when absent; 8, 16 and 32-bit indices, or none. The file's
/// right-handed axes become the engine's left-handed ones (x is mirrored). `bytes` are a
/// `.gltf` text or a `.glb` container read from `file`; external buffers are read beside it
/// and only from inside `assetsDir`. Anything out of range is refused with a message.
[[nodiscard]] Result<MeshData> readMesh(std::string_view bytes, const std::filesystem::path& file,
                                        const std::filesystem::path& assetsDir);

} // namespace hh::gltf
