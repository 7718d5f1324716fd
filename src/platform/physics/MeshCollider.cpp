/*
 * Builds a static triangle shape from triangles set in code or read from a mesh file. shape()
 * loads the file only while there are no local vertices, checks every index, then scales the
 * vertices into a flat array. The shape it returns only points into this collider's arrays, so the
 * collider must outlive it. The file limit has to be set before shape() to count for that read.
 */
#include "platform/physics/MeshCollider.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/AssetFile.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneContext.hpp"
#include "platform/scene/SceneLimits.hpp"
#include "platform/scene/SceneObject.hpp"

#include <charconv>
#include <filesystem>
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

// Reads the whole file into local lists and hands them over only at the end, so a bad face leaves
// the earlier triangles as they were.
Status MeshCollider::loadMesh() {
    auto text = readAsset(scene().context(), mesh, FileKind::Mesh, fileLimit_);
    if (!text) {
        // Told apart from a file that is simply too large for any mesh.
        std::error_code error;
        auto file = resolveAsset(scene().context().assetsDir(), mesh.path);
        // True only when the limit was set below the general one for meshes and the file's size
        // exceeds it; a failed size query counts as false.
        overFileLimit_ = fileLimit_ < fileLimit(FileKind::Mesh).maxBytes && file &&
                         std::filesystem::file_size(file.value(), error) > fileLimit_ && !error;
        return Status::failure(text.error());
    }
    bytesRead_ += text.value().size();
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
            while (s >> corner) {
                // The vertex number ends at the first '/'; anything unreadable refuses the mesh.
                int number = 0;
                auto [end, ec] =
                    std::from_chars(corner.data(), corner.data() + corner.size(), number);
                if (ec != std::errc() || (end != corner.data() + corner.size() && *end != '/'))
                    return Status::failure("a face names '" + corner + "', not a vertex number");
                // File numbers start at 1, indices at 0. A 0 or negative number becomes a negative
                // index, which shape() refuses.
                face.push_back(number - 1);
            }
            // Corners 0 1 2 3 give triangles 0 1 2 and 0 2 3; fewer than three corners give none.
            for (std::size_t i = 2; i < face.size(); ++i)
                indices.insert(indices.end(), {face[0], face[i - 1], face[i]});
        }
    }
    setTriangles(std::move(vertices), std::move(indices));
    return {};
}

Result<ColliderShape> MeshCollider::shape(Vector3 scale) {
    // Cleared on each call so that the flag speaks only of the latest attempt.
    overFileLimit_ = false;
    if (localVertices_.empty() && !mesh.empty()) {
        if (Status loaded = loadMesh(); !loaded)
            return Result<ColliderShape>::failure("MeshCollider on '" + object().name() +
                                                  "': cannot read mesh '" + mesh.path + "' (" +
                                                  loaded.error() + ")");
    }
    // Checked after loading, since a face may come before its vertices in the file, and
    // setTriangles() checks nothing.
    int count = static_cast<int>(localVertices_.size());
    for (int i : indices_)
        if (i < 0 || i >= count)
            return Result<ColliderShape>::failure("MeshCollider on '" + object().name() +
                                                  "': a triangle names a missing vertex");
    if (indices_.size() < 3)
        return Result<ColliderShape>::failure("MeshCollider on '" + object().name() +
                                              "' has no triangles");
    // Scaling starts from the unscaled vertices each time, so repeated calls don't compound it.
    // This refills the array that an earlier shape points to.
    vertices_.clear();
    for (Vector3 v : localVertices_) {
        Vector3 s = v.scaled(scale);
        vertices_.insert(vertices_.end(), {s.x, s.y, s.z});
    }
    // The physics reads the arrays in place: they live as long as the collider.
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.vertices = vertices_;
    s.indices = indices_;
    return s;
}

} // namespace hh
