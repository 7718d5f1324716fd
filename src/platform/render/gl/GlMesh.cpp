/*
 * Packs mesh data into one interleaved vertex buffer and one index buffer, then draws them whole
 * or by sub-mesh. The vertex array set up in upload remembers the buffers and their layout, so the
 * draws only bind it. Textures come later through setTextures, and a sub-mesh finds its own by its
 * picture number.
 */
#include "platform/render/gl/GlMesh.hpp"

#include "platform/render/gl/GlDraw.hpp"

#include <epoxy/gl.h>

#include <vector>

namespace hh {

// Normals and uvs are read at each position's index, so both must be at least as long as the
// positions.
std::unique_ptr<GlMesh> GlMesh::upload(const MeshData& data) {
    std::unique_ptr<GlMesh> mesh(new GlMesh);
    std::vector<float> packed;
    packed.reserve(data.positions.size() * 8);
    for (std::size_t i = 0; i < data.positions.size(); ++i) {
        const Vector3 p = data.positions[i], n = data.normals[i];
        const Vector2 uv = data.uvs[i];
        packed.insert(packed.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glGenVertexArrays(1, &mesh->vertexArray_);
    glBindVertexArray(mesh->vertexArray_);
    glGenBuffers(1, &mesh->vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, mesh->vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(float)),
                 packed.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &mesh->indices_);
    // The index buffer's binding is kept in the vertex array, so this must happen while that is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // A vertex is 32 bytes, with the normal at byte 12 and the uv at 24. Attributes 0, 1 and 2
    // match the locations GlProgram binds by name.
    constexpr GLsizei kStride = 8 * sizeof(float);
    for (GLuint a = 0; a < 3; ++a)
        glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    // Unbound so that a later index buffer binding cannot change this mesh.
    glBindVertexArray(0);
    mesh->count_ = static_cast<int>(data.indices.size());
    mesh->subMeshes_ = data.subMeshes;
    // A mesh without sub-meshes gets one over all its indices, so subMeshCount is at least 1 after
    // an upload.
    if (mesh->subMeshes_.empty())
        mesh->subMeshes_.push_back({0, static_cast<std::uint32_t>(data.indices.size())});
    return mesh;
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GlMesh::draw() const {
    glBindVertexArray(vertexArray_);
    gl::drawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

} // namespace hh

namespace hh {

void GlMesh::draw(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return;
    const SubMesh& s = subMeshes_[static_cast<std::size_t>(subMesh)];
    if (s.indexCount == 0) return;
    glBindVertexArray(vertexArray_);
    // With an index buffer bound, the last argument is a byte offset: firstIndex 36 starts at byte
    // 144.
    gl::drawElements(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(s.firstIndex * sizeof(std::uint32_t)));
}

} // namespace hh

namespace hh {

const GlTexture* GlMesh::texture(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return nullptr;
    const int picture = subMeshes_[static_cast<std::size_t>(subMesh)].picture;
    // Also covers a mesh whose textures have not been set yet.
    if (picture < 0 || static_cast<std::size_t>(picture) >= textures_.size()) return nullptr;
    return textures_[static_cast<std::size_t>(picture)].get();
}

} // namespace hh
