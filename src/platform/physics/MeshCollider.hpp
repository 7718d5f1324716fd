#pragma once

#include "platform/physics/Collider.hpp"
#include "platform/scene/AssetPath.hpp"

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

private:
    Status loadMesh();
    std::vector<float> vertices_; ///< x y z per vertex, scaled; must outlive the shape
    std::vector<Vector3> localVertices_;
    std::vector<int> indices_;
};

} // namespace hh
