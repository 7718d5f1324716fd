#pragma once

#include "platform/physics/Collider.hpp"
#include "platform/scene/AssetPath.hpp"
#include <cstddef>
#include <cstdint>
#include <utility>

#include <vector>

namespace hh {

/// A static triangle mesh collider (rocks, bridges, buildings). It never moves with a body.
class MeshCollider : public Collider {
public:
    static constexpr std::string_view kType = "MeshCollider";
    AssetPath mesh; ///< a Wavefront OBJ file (its "v" and "f" lines), optional when set in code

    MeshCollider();
    ~MeshCollider() override;
    void describeFields(Fields& f) override;
    /// Sets the triangles in the object's local space: three indices per triangle. Takes
    /// effect when the collider is next enabled.
    void setTriangles(std::vector<Vector3> vertices, std::vector<int> indices);

    Result<ColliderShape> shape(Vector3 scale) override;
    bool canMove() const override { return false; }
    /// The most bytes the mesh file may have when it is next read (what the world has left).
    void setFileLimit(std::uint64_t bytes) { fileLimit_ = bytes; }
    /// Whether its mesh file is still to be read.
    bool fileToRead() const { return localVertices_.empty() && !mesh.empty(); }
    /// Bytes of mesh file read since the last call.
    std::size_t takeBytesRead() { return std::exchange(bytesRead_, 0); }
    /// Whether the last shape failed for a mesh file larger than the limit.
    bool overFileLimit() const { return overFileLimit_; }

private:
    Status loadMesh();
    std::vector<float> vertices_; ///< x y z per vertex, scaled; must outlive the shape
    std::vector<Vector3> localVertices_;
    std::vector<int> indices_;
    std::uint64_t fileLimit_ = UINT64_MAX;
    std::size_t bytesRead_ = 0;
    bool overFileLimit_ = false;
};

} // namespace hh
