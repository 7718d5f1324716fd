#pragma once

#include "platform/render/PrimitiveMesh.hpp"

#include <memory>
#include <vector>

namespace hh {

/// A mesh in GPU buffers: interleaved position, normal and uv, 32-bit indices, and the
/// index ranges of its sub-meshes.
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

private:
    GlMesh() = default;
    unsigned vertexArray_ = 0, vertices_ = 0, indices_ = 0;
    int count_ = 0;
    std::vector<SubMesh> subMeshes_;
};

} // namespace hh
