#pragma once

#include "platform/render/gl/GlMesh.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace hh {

/// The meshes of one scene on the GPU, by the path renderers name them with ("primitive:box",
/// "models/Hauler.glb"), each read and uploaded on first use with the textures of its
/// pictures. A mesh that cannot be read is not drawn; the scene's MeshLibrary, which reads
/// every mesh a draw list names first, has logged why. `clear` frees them all (scene change).
class GlMeshCache {
public:
    /// The mesh `path` names under `assetsDir`, or null when it cannot be read.
    const GlMesh* get(const std::filesystem::path& assetsDir, const std::string& path);
    void clear() { meshes_.clear(); }
    /// Meshes looked for so far (uploaded or missing).
    std::size_t size() const { return meshes_.size(); }

private:
    std::map<std::string, std::unique_ptr<GlMesh>, std::less<>> meshes_; ///< null: missing
};

} // namespace hh
