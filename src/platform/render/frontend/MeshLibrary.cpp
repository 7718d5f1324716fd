/*
 * Turns a mesh path into mesh data, or into just its bounds for culling. A "primitive:" path is
 * answered from the built-in meshes; a model path is checked by ending, resolved under the assets
 * folder, read as bytes and parsed, and the first step that fails ends the load with its message.
 * The bounds lookup runs the same load without pictures and remembers the outcome by path.
 */
#include "platform/render/frontend/MeshLibrary.hpp"

#include "platform/core/Log.hpp"
#include "platform/render/ModelLimits.hpp"
#include "platform/render/gltf/GltfMesh.hpp"
#include "platform/scene/AssetFile.hpp"

namespace hh {

namespace {

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

Result<MeshData> MeshLibrary::load(const std::filesystem::path& assetsDir, std::string_view path,
                                   bool pictures) {
    using Out = Result<MeshData>;
    const std::string name = "mesh '" + std::string(path) + "'";
    // Tested before the file ending, so a built-in name never reaches the disk.
    if (path.starts_with("primitive:")) {
        if (auto mesh = primitiveMesh(path)) return Out(std::move(*mesh));
        return Out::failure(name + ": no such built-in mesh");
    }
    if (!endsWith(path, ".gltf") && !endsWith(path, ".glb"))
        return Out::failure(name + ": not a model file (.gltf or .glb)");
    auto file = resolveAsset(assetsDir, path);
    if (!file) return Out::failure(name + ": " + file.error());
    auto bytes = readFile(file.value(), FileKind::Model, name);
    // Passed on without the prefix, since readFile was already given the name.
    if (!bytes) return Out::failure(bytes.error());
    auto mesh = gltf::readMesh(bytes.value(), file.value(), assetsDir,
                               pictures ? gltf::Pictures::Gather : gltf::Pictures::Skip);
    if (!mesh) return Out::failure(name + " (" + file.value().string() + "): " + mesh.error());
    return mesh;
}

std::optional<MeshBounds> MeshLibrary::bounds(const std::string& path) {
    if (auto found = bounds_.find(path); found != bounds_.end()) return found->second;
    std::optional<MeshBounds> b;
    // A renderer that names no mesh draws nothing, and says nothing of it.
    if (auto mesh = load(assetsDir_, path, false))
        b = mesh->bounds();
    else if (!path.empty())
        logLine("Renderer: " + mesh.error() + "; its renderers are not drawn");
    // A failure is stored too, as an empty value, so a missing model is neither read nor logged
    // again on later frames.
    bounds_.emplace(path, b);
    return b;
}

} // namespace hh
