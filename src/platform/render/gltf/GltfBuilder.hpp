#pragma once

#include "platform/core/Result.hpp"
#include "platform/render/PrimitiveMesh.hpp"

#include "platform/render/gltf/TinyGltf.hpp"

#include <array>
#include <functional>
#include <unordered_set>
#include <vector>

namespace hh::gltf {

/// Builds one mesh from a parsed model, node tree by node tree: every primitive of every
/// mesh a node uses becomes a sub-mesh with the node's world transform baked in. The trees
/// are walked with a stack of their own, not by recursion, and every count the model's
/// layout could multiply (nodes, their depth, primitives, vertices, indices, bytes) is held
/// to modelLimits before anything is allocated for it.
class GltfBuilder {
public:
    /// The index in `MeshData::pictures` of the picture material `material` draws with, or -1.
    using PictureOf = std::function<int(int material)>;

    GltfBuilder(const tinygltf::Model& model, PictureOf pictureOf);

    /// Adds the tree under node `root`, depth first with children in order. A node reached
    /// twice (a cycle, or shared children) is taken once.
    Status addTree(int root);

    MeshData take() { return std::move(mesh_); }

private:
    using Matrix = std::array<double, 16>; // column major, as the file writes it

    Status addMeshOf(int index, const Matrix& world);
    Status primitive(const tinygltf::Primitive& p, const Matrix& world);
    /// Whether `vertices` and `indices` more fit the limits (a message naming the one that
    /// does not).
    Status roomFor(std::size_t vertices, std::size_t indices) const;
    void computeNormals(std::uint32_t base, const SubMesh& sub);

    const tinygltf::Model& model_;
    PictureOf pictureOf_;
    std::unordered_set<int> visited_;
    MeshData mesh_;
};

} // namespace hh::gltf
