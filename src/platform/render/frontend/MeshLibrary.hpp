#pragma once

#include "platform/core/Result.hpp"
#include "platform/render/PrimitiveMesh.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace hh {

/// The meshes `MeshRenderer::mesh` names: the built-in "primitive:NAME" meshes and models in
/// the 2.0 transmission format (`.gltf` or `.glb` files under the assets folder, each read
/// as one mesh with a sub-mesh per primitive). One lives per scene and keeps the bounds of what it
/// read.
class MeshLibrary {
public:
    explicit MeshLibrary(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}

    /// Reads the mesh `path` names, or says why it cannot (the message names the path).
    [[nodiscard]] static Result<MeshData> load(const std::filesystem::path& assetsDir,
                                               std::string_view path);

    /// The bounds of the mesh `path` names, read once; nothing when it cannot be read.
    std::optional<MeshBounds> bounds(const std::string& path);

private:
    std::filesystem::path assetsDir_;
    std::map<std::string, std::optional<MeshBounds>, std::less<>> bounds_;
};

} // namespace hh
