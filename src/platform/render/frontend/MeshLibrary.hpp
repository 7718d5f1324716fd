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
/// as one mesh with a sub-mesh per primitive, held to modelLimits). One lives per scene and
/// keeps the bounds of what it read; every mesh a draw list names is read here first, so this
/// is where a mesh that cannot be read is logged, once a scene.
class MeshLibrary {
public:
    explicit MeshLibrary(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}

    /// Reads the mesh `path` names, or says why it cannot (the message names the path and
    /// the file). `pictures`: whether a model's texture pictures are gathered too.
    [[nodiscard]] static Result<MeshData> load(const std::filesystem::path& assetsDir,
                                               std::string_view path, bool pictures = true);

    /// The bounds of the mesh `path` names, read once; nothing when it cannot be read, which
    /// is logged in one line saying why (culling then takes a unit box, and nothing is drawn)
    /// unless the path is empty.
    std::optional<MeshBounds> bounds(const std::string& path);

private:
    std::filesystem::path assetsDir_;
    std::map<std::string, std::optional<MeshBounds>, std::less<>> bounds_;
};

} // namespace hh
