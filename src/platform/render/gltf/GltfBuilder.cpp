/*
 * Flattens node trees of a parsed glTF model into one mesh in the engine's left-handed space.
 * addTree walks a tree with an explicit stack, works out each node's world transform and hands it
 * to addMeshOf, which passes the mesh's primitives to primitive(). That checks accessors and
 * limits first, then appends vertices, indices and a sub-mesh, and makes normals when the file
 * gives none. mesh_ and visited_ carry over from one tree to the next, so limits apply to the sum
 * and a node is taken once. A failure can leave mesh_ partly filled.
 */
#include "platform/render/gltf/GltfBuilder.hpp"

#include "platform/render/ModelLimits.hpp"
#include "platform/render/gltf/GltfAccessor.hpp"

#include <cmath>
#include <string>

namespace hh::gltf {

namespace {

namespace limits = modelLimits;
using Matrix = std::array<double, 16>;

constexpr int kModeTriangles = 4, kModeStrip = 5, kModeFan = 6;
// One position, one normal and one uv, since primitive() adds all three for each vertex.
constexpr std::size_t kVertexBytes = sizeof(Vector3) * 2 + sizeof(Vector2);
constexpr std::size_t kIndexBytes = sizeof(std::uint32_t);

// Column major: row r of column c is at c * 4 + r. The product applies b first and then a, so a
// parent goes on the left.
Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix out{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum +=
                    a[static_cast<std::size_t>(k * 4 + r)] * b[static_cast<std::size_t>(c * 4 + k)];
            out[static_cast<std::size_t>(c * 4 + r)] = sum;
        }
    return out;
}

constexpr Matrix kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A node's own transform: its matrix, or translation * rotation * scale.
Matrix localMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        Matrix m{};
        std::copy(node.matrix.begin(), node.matrix.end(), m.begin());
        return m;
    }
    Matrix t = kIdentity, r = kIdentity, s = kIdentity;
    if (node.translation.size() == 3)
        for (int i = 0; i < 3; ++i)
            t[static_cast<std::size_t>(12 + i)] = node.translation[static_cast<std::size_t>(i)];
    if (node.rotation.size() == 4) {
        double x = node.rotation[0], y = node.rotation[1], z = node.rotation[2],
               w = node.rotation[3];
        // Normalised because the formula below holds only for unit quaternions: (0, 0, 2, 2)
        // becomes (0, 0, 0.707, 0.707), a quarter turn about z. A zero quaternion is left as it is
        // and yields the identity.
        const double n = std::sqrt(x * x + y * y + z * z + w * w);
        if (n > 0) x /= n, y /= n, z /= n, w /= n;
        r = {1 - 2 * (y * y + z * z),
             2 * (x * y + z * w),
             2 * (x * z - y * w),
             0,
             2 * (x * y - z * w),
             1 - 2 * (x * x + z * z),
             2 * (y * z + x * w),
             0,
             2 * (x * z + y * w),
             2 * (y * z - x * w),
             1 - 2 * (x * x + y * y),
             0,
             0,
             0,
             0,
             1};
    }
    if (node.scale.size() == 3)
        for (int i = 0; i < 3; ++i)
            s[static_cast<std::size_t>(i * 5)] = node.scale[static_cast<std::size_t>(i)];
    return multiply(t, multiply(r, s));
}

// Of the upper 3x3 only; its sign tells whether the transform mirrors.
double determinant(const Matrix& m) {
    return m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
           m[8] * (m[1] * m[6] - m[5] * m[2]);
}

// The cofactors of the upper 3x3 (column major): the inverse transpose up to a scale, which
// is what normals need, and defined even for a singular matrix.
std::array<double, 9> cofactors(const Matrix& m) {
    auto at = [&](int r, int c) { return m[static_cast<std::size_t>(c * 4 + r)]; };
    std::array<double, 9> out{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Taking the other rows and columns in cyclic order gives each cofactor its sign
            // without a separate factor of -1.
            const int r0 = (r + 1) % 3, r1 = (r + 2) % 3, c0 = (c + 1) % 3, c1 = (c + 2) % 3;
            out[static_cast<std::size_t>(c * 3 + r)] =
                at(r0, c0) * at(r1, c1) - at(r0, c1) * at(r1, c0);
        }
    return out;
}

// How many indices a primitive of `mode` makes from `n` of its own.
std::size_t trianglesIndices(int mode, std::size_t n) {
    // Must agree with the loops in primitive(): 7 indices make 6 in a list, which drops the
    // leftover one, and 5 make 9 in a strip or fan. The test for 3 keeps n - 2 from wrapping.
    if (mode == kModeTriangles) return n / 3 * 3;
    return n >= 3 ? (n - 2) * 3 : 0;
}

std::string over(const char* what, std::size_t limit) {
    return "it has more " + std::string(what) + " than the limit of " + std::to_string(limit);
}

} // namespace

// The model is held by reference and must outlive the builder.
GltfBuilder::GltfBuilder(const tinygltf::Model& model, PictureOf pictureOf)
    : model_(model), pictureOf_(std::move(pictureOf)) {}

Status GltfBuilder::addTree(int root) {
    // A node still to visit: where it hangs and its parent's world transform (an index into
    // `worlds`, one a node visited, so that the stack holds no matrices).
    struct Pending {
        int node;
        std::size_t depth;
        std::size_t parent;
    };
    std::vector<Matrix> worlds{kIdentity};
    std::vector<Pending> stack{{root, 1, 0}};
    while (!stack.empty()) {
        // Copied, since pop_back destroys the entry.
        const Pending at = stack.back();
        stack.pop_back();
        if (at.node < 0 || static_cast<std::size_t>(at.node) >= model_.nodes.size())
            return Status::failure("node " + std::to_string(at.node) + " does not exist");
        // Needed although visited children are not pushed: a node can be on the stack twice before
        // its first visit.
        if (!visited_.insert(at.node).second) continue;
        if (at.depth > limits::kNodeDepth)
            return Status::failure("its nodes nest deeper than the limit of " +
                                   std::to_string(limits::kNodeDepth) + " levels");
        const tinygltf::Node& n = model_.nodes[static_cast<std::size_t>(at.node)];
        worlds.push_back(multiply(worlds[at.parent], localMatrix(n)));
        if (Status s = addMeshOf(at.node, worlds.back()); !s) return s;
        // Pushed in reverse so that the first child is popped first: children 5, 7 go on as 7, 5
        // and are visited as 5, 7.
        for (auto child = n.children.rbegin(); child != n.children.rend(); ++child)
            if (!visited_.contains(*child))
                stack.push_back({*child, at.depth + 1, worlds.size() - 1});
    }
    return {};
}

Status GltfBuilder::addMeshOf(int index, const Matrix& world) {
    const tinygltf::Node& n = model_.nodes[static_cast<std::size_t>(index)];
    if (n.mesh < -1 || (n.mesh >= 0 && static_cast<std::size_t>(n.mesh) >= model_.meshes.size()))
        return Status::failure("node " + std::to_string(index) + " names a missing mesh");
    if (n.mesh < 0) return {};
    for (const tinygltf::Primitive& p : model_.meshes[static_cast<std::size_t>(n.mesh)].primitives)
        if (Status s = primitive(p, world); !s) return s;
    return {};
}

// The subtractions cannot wrap, because a primitive is admitted here before it adds to mesh_,
// which keeps both sizes within their limits. The byte test comes last, with both counts already
// bounded.
Status GltfBuilder::roomFor(std::size_t vertices, std::size_t indices) const {
    const std::size_t v = mesh_.positions.size(), i = mesh_.indices.size();
    if (vertices > limits::kVertices - v)
        return Status::failure(over("vertices", limits::kVertices));
    if (indices > limits::kIndices - i) return Status::failure(over("indices", limits::kIndices));
    if ((v + vertices) * kVertexBytes + (i + indices) * kIndexBytes > limits::kMeshBytes)
        return Status::failure(over("bytes of mesh", limits::kMeshBytes));
    return {};
}

Status GltfBuilder::primitive(const tinygltf::Primitive& p, const Matrix& world) {
    if (mesh_.subMeshes.size() >= limits::kPrimitives)
        return Status::failure(over("primitives drawn", limits::kPrimitives));
    SubMesh sub{static_cast<std::uint32_t>(mesh_.indices.size()), 0, pictureOf_(p.material)};
    // A negative mode is an unset one, which means triangles.
    const int mode = p.mode < 0 ? kModeTriangles : p.mode;
    if (mode != kModeTriangles && mode != kModeStrip && mode != kModeFan) {
        // Points and lines draw nothing, but keep their place in the material order.
        mesh_.subMeshes.push_back(sub);
        return {};
    }
    auto position = p.attributes.find("POSITION");
    if (position == p.attributes.end()) return Status::failure("a primitive has no positions");
    auto positions = elements(model_, position->second, TINYGLTF_TYPE_VEC3, 3,
                              {TINYGLTF_COMPONENT_TYPE_FLOAT}, "position");
    if (!positions) return Status::failure(positions.error());
    const Elements& pe = positions.value();
    Elements ne, te;
    if (auto n = p.attributes.find("NORMAL"); n != p.attributes.end()) {
        auto normals = elements(model_, n->second, TINYGLTF_TYPE_VEC3, 3,
                                {TINYGLTF_COMPONENT_TYPE_FLOAT}, "normal");
        if (!normals) return Status::failure(normals.error());
        ne = normals.value();
        // The vertex loop reads both with the same i, so unequal counts could run past the shorter
        // one.
        if (ne.count != pe.count) return Status::failure("normals and positions differ in count");
    }
    if (auto t = p.attributes.find("TEXCOORD_0"); t != p.attributes.end()) {
        auto uvs = elements(model_, t->second, TINYGLTF_TYPE_VEC2, 2,
                            {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                             TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
                            "uv");
        if (!uvs) return Status::failure(uvs.error());
        te = uvs.value();
        if (te.count != pe.count) return Status::failure("uvs and positions differ in count");
    }
    Elements ie;
    if (p.indices >= 0) {
        auto indices =
            elements(model_, p.indices, TINYGLTF_TYPE_SCALAR, 1,
                     {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                      TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
                     "index");
        if (!indices) return Status::failure(indices.error());
        ie = indices.value();
    }
    // Without an index accessor the vertices are drawn in order, so each is its own index.
    const std::size_t ownIndices = p.indices >= 0 ? ie.count : pe.count;
    // Checked before anything is allocated: a small accessor drawn by many primitives, or a
    // strip that makes three indices of each of its own, would otherwise ask for gigabytes.
    if (Status s = roomFor(pe.count, trianglesIndices(mode, ownIndices)); !s) return s;

    // glTF is right-handed; mirroring x makes it the engine's left-handed space, and turns
    // every triangle round (as does a node transform that mirrors).
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    // The cofactors are the inverse transpose times the determinant, so a negative determinant
    // would turn normals inward. For a mirror of x they are (1, -1, -1) on the diagonal, negated
    // to (-1, 1, 1).
    std::array<double, 9> normalMatrix = cofactors(world);
    if (determinant(world) < 0)
        for (double& v : normalMatrix)
            v = -v;
    for (std::size_t i = 0; i < pe.count; ++i) {
        const double x = readComponent(pe, i, 0), y = readComponent(pe, i, 1),
                     z = readComponent(pe, i, 2);
        // Node transform first, then x negated: (1, 2, 3) under the identity becomes (-1, 2, 3).
        const std::array<double, 3> v{-(world[0] * x + world[4] * y + world[8] * z + world[12]),
                                      world[1] * x + world[5] * y + world[9] * z + world[13],
                                      world[2] * x + world[6] * y + world[10] * z + world[14]};
        // Checked as doubles: a float cannot hold every double, and bounds must stay finite.
        for (double c : v)
            if (!(std::fabs(c) <= limits::kCoordinate))
                return Status::failure("a position is not a number within " +
                                       std::to_string(static_cast<long>(limits::kCoordinate)) +
                                       " m of the origin");
        // The negated comparison above also stops NaN, which fails every ordering test.
        mesh_.positions.push_back(
            {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])});
        // Stays zero without file normals, so that computeNormals can add to it.
        Vector3 n{};
        if (ne.data) {
            const double a = readComponent(ne, i, 0), b = readComponent(ne, i, 1),
                         c = readComponent(ne, i, 2);
            const auto& m = normalMatrix;
            // No translation, as a normal is a direction; x is negated as for positions.
            const double nx = -(m[0] * a + m[3] * b + m[6] * c),
                         ny = m[1] * a + m[4] * b + m[7] * c, nz = m[2] * a + m[5] * b + m[8] * c;
            const double l = std::sqrt(nx * nx + ny * ny + nz * nz);
            // A zero or non-finite length cannot be divided out, so such a normal becomes up.
            n = std::isfinite(l) && l > 0
                    ? Vector3{static_cast<float>(nx / l), static_cast<float>(ny / l),
                              static_cast<float>(nz / l)}
                    : Vector3::up();
        }
        mesh_.normals.push_back(n);
        Vector2 uv{};
        // glTF counts v from the top of the picture, so it is turned over here: 0.25 becomes 0.75.
        if (te.data) uv = {readComponent(te, i, 0), 1.0f - readComponent(te, i, 1)};
        mesh_.uvs.push_back(uv);
    }

    std::vector<std::uint32_t> order;
    if (p.indices >= 0) {
        order.reserve(ie.count);
        for (std::size_t i = 0; i < ie.count; ++i) {
            const std::uint32_t index = readIndex(ie, i);
            // add() and computeNormals use the index without a further check.
            if (index >= pe.count)
                return Status::failure("index " + std::to_string(index) + " is past the " +
                                       std::to_string(pe.count) + " vertices of its primitive");
            order.push_back(index);
        }
    } else {
        order.resize(pe.count);
        for (std::size_t i = 0; i < pe.count; ++i)
            order[i] = static_cast<std::uint32_t>(i);
    }
    // The x mirror reverses winding, so b and c are swapped to restore it: (0, 1, 2) is stored as
    // (0, 2, 1). A transform that mirrors too reverses it a second time and needs no swap.
    const bool flip = determinant(world) >= 0; // mirrored once by the axes already
    auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        if (flip) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {base + a, base + b, base + c});
    };
    if (mode == kModeTriangles) {
        for (std::size_t i = 0; i + 2 < order.size(); i += 3)
            add(order[i], order[i + 1], order[i + 2]);
    } else if (mode == kModeStrip) {
        // Each step along a strip turns the winding, so odd triangles swap their first two: 0 1 2
        // 3 gives (0, 1, 2) and (2, 1, 3).
        for (std::size_t i = 0; i + 2 < order.size(); ++i)
            if (i % 2 == 0)
                add(order[i], order[i + 1], order[i + 2]);
            else
                add(order[i + 1], order[i], order[i + 2]);
    } else {
        for (std::size_t i = 1; i + 1 < order.size(); ++i)
            add(order[0], order[i], order[i + 1]);
    }
    sub.indexCount = static_cast<std::uint32_t>(mesh_.indices.size()) - sub.firstIndex;
    mesh_.subMeshes.push_back(sub);
    if (!ne.data) computeNormals(base, sub);
    return {};
}

// Each vertex's normal: the area-weighted sum of its triangles' (already in engine space).
void GltfBuilder::computeNormals(std::uint32_t base, const SubMesh& sub) {
    for (std::uint32_t i = sub.firstIndex; i + 2 < sub.firstIndex + sub.indexCount; i += 3) {
        const std::uint32_t a = mesh_.indices[i], b = mesh_.indices[i + 1],
                            c = mesh_.indices[i + 2];
        // The cross product is as long as twice the triangle's area, so adding it unscaled gives
        // the weighting: right-angled legs of 2 count four times as much as legs of 1.
        const Vector3 n =
            cross(mesh_.positions[b] - mesh_.positions[a], mesh_.positions[c] - mesh_.positions[a]);
        for (std::uint32_t v : {a, b, c})
            mesh_.normals[v] = mesh_.normals[v] + n;
    }
    // From base to the end are this primitive's vertices alone, so this must run before another is
    // added. A vertex in no triangle, or whose sum cancels out, gets up.
    for (std::size_t v = base; v < mesh_.normals.size(); ++v) {
        const float l = mesh_.normals[v].length();
        mesh_.normals[v] = std::isfinite(l) && l > 0 ? mesh_.normals[v] / l : Vector3::up();
    }
}

} // namespace hh::gltf
