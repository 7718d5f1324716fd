#pragma once

#include "platform/render/PrimitiveMesh.hpp"
#include "platform/render/gl/GlTexture.hpp"

#include <memory>
#include <vector>

namespace hh {

/// A mesh in GPU buffers: interleaved position, normal and uv, 32-bit indices, the index
/// ranges of its sub-meshes, and the textures a model file gives some of them.
class GlMesh {
public:
    /// Uploads `data` (the context must be current).
    static std::unique_ptr<GlMesh> upload(const MeshData& data);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    /// Draws all its triangles with the program and state in use.
    void draw() const;
    /// Draws one sub-mesh; nothing when the mesh has no such sub-mesh.
    void draw(int subMesh) const;
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    /// Gives it the textures of its pictures (MeshData::pictures, in that order).
    void setTextures(std::vector<std::unique_ptr<GlTexture>> textures) {
        textures_ = std::move(textures);
    }
    /// The texture the model gives sub-mesh `subMesh`, or null when it gives none.
    const GlTexture* texture(int subMesh) const;

private:
    GlMesh() = default;
    unsigned vertexArray_ = 0, vertices_ = 0, indices_ = 0;
    int count_ = 0;
    std::vector<SubMesh> subMeshes_;
    std::vector<std::unique_ptr<GlTexture>> textures_;
};

} // namespace hh
