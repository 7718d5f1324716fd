#include "platform/render/gl/GlMeshCache.hpp"

#include "platform/core/Log.hpp"
#include "platform/render/frontend/MeshLibrary.hpp"

namespace hh {

const GlMesh* GlMeshCache::get(const std::filesystem::path& assetsDir, const std::string& path) {
    if (auto found = meshes_.find(path); found != meshes_.end()) return found->second.get();
    auto& slot = meshes_[path];
    Result<MeshData> data = MeshLibrary::load(assetsDir, path);
    if (!data) {
        logLine("Renderer: " + data.error() + "; its renderers are not drawn");
        return nullptr;
    }
    slot = GlMesh::upload(data.value());
    return slot.get();
}

} // namespace hh
