#include "platform/physics/MeshCollider.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/AssetFile.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/scene/SceneLimits.hpp"
#include "platform/scene/SceneObject.hpp"

#include <btBulletCollisionCommon.h>

#include <sstream>

namespace hh {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::describeFields(Fields& f) {
    Collider::describeFields(f);
    f.field<&MeshCollider::mesh>(*this);
}

void MeshCollider::setTriangles(std::vector<Vector3> vertices, std::vector<int> indices) {
    localVertices_ = std::move(vertices);
    indices_ = std::move(indices);
}

bool MeshCollider::loadMesh() {
    auto text = readAsset(scene().context(), mesh, kMaxAssetBytes);
    if (!text) {
        logLine("MeshCollider on '" + object().name() + "': cannot read mesh '" + mesh.path +
                "' (" + text.error() + ")");
        return false;
    }
    std::istringstream in(text.value());
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string kind;
        s >> kind;
        if (kind == "v") {
            Vector3 v;
            s >> v.x >> v.y >> v.z;
            vertices.push_back(v);
        } else if (kind == "f") {
            // A face is a fan of triangles; "7/2/3" names vertex 7.
            std::vector<int> face;
            std::string corner;
            while (s >> corner)
                face.push_back(std::stoi(corner) - 1);
            for (std::size_t i = 2; i < face.size(); ++i)
                indices.insert(indices.end(), {face[0], face[i - 1], face[i]});
        }
    }
    setTriangles(std::move(vertices), std::move(indices));
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(Vector3 scale) {
    if (localVertices_.empty() && !mesh.empty() && !loadMesh()) return nullptr;
    int count = static_cast<int>(localVertices_.size());
    for (int i : indices_) {
        if (i < 0 || i >= count) {
            logLine("MeshCollider on '" + object().name() + "': a triangle names a missing vertex");
            return nullptr;
        }
    }
    if (indices_.size() < 3) {
        logLine("MeshCollider on '" + object().name() + "' has no triangles");
        return nullptr;
    }
    vertices_.clear();
    for (Vector3 v : localVertices_) {
        Vector3 s = v.scaled(scale);
        vertices_.insert(vertices_.end(), {s.x, s.y, s.z});
    }
    // Bullet reads the arrays in place: they live as long as the collider.
    arrays_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices_.size() / 3), indices_.data(), 3 * static_cast<int>(sizeof(int)),
        count, vertices_.data(), 3 * static_cast<int>(sizeof(float)));
    return std::make_unique<btBvhTriangleMeshShape>(arrays_.get(), true);
}

} // namespace hh
