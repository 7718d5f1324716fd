/*
 * Looks a mesh up by path and, on the first request, loads it, uploads it and attaches its
 * textures.
 */
#include "platform/render/gl/GlMeshCache.hpp"

#include "platform/render/frontend/MeshLibrary.hpp"
#include "platform/render/gl/GlModelTextures.hpp"

namespace hh {

const GlMesh* GlMeshCache::get(const std::filesystem::path& assetsDir, const std::string& path) {
    if (auto found = meshes_.find(path); found != meshes_.end()) return found->second.get();
    // Made before loading, so a failed path stays null and is not read again.
    auto& slot = meshes_[path];
    Result<MeshData> data = MeshLibrary::load(assetsDir, path);
    if (!data) return nullptr;
    slot = GlMesh::upload(data.value());
    slot->setTextures(uploadModelTextures(data->pictures, path));
    return slot.get();
}

} // namespace hh
