/*
 * Parses a glTF model, text or binary, from memory and flattens its nodes into one mesh. readMesh
 * gives the parser file callbacks that share a Files object, which holds its reads to the assets
 * folder, then picks the root nodes and runs them through Builder::node. node() recurses through
 * the children, and primitive() bakes the world transform into vertices and indices, passing its
 * accessors through elements() before a value is read. mesh_ and visited_ gather over all roots,
 * and take() moves the mesh out at the end. The first error ends the load with its message.
 */
#include "platform/render/gltf/GltfMesh.hpp"

#include "platform/scene/AssetFile.hpp"

// The parser's implementation is compiled here, once. Images are not decoded (materials name
// their textures themselves) and nothing is written.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include <array>
#include <cmath>
#include <cstring>
#include <unordered_set>

namespace hh::gltf {

namespace {

constexpr int kModeTriangles = 4, kModeStrip = 5, kModeFan = 6;

using Matrix = std::array<double, 16>; // column major, as glTF writes it

// Entry c * 4 + r is row r of column c. In a * b the right-hand matrix acts first, so node()
// passes the parent as a and the node's own transform as b.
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
    // A full matrix wins over translation, rotation and scale, which are then not looked at.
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
        const double n = std::sqrt(x * x + y * y + z * z + w * w);
        // The matrix formula needs a unit quaternion. An all-zero one is not divided and makes the
        // identity, as each product in the formula is then 0.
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
    // Scale acts first, then rotation, then translation: with scale 2 and translation 5, x = 1
    // goes to 7, not 12.
    return multiply(t, multiply(r, s));
}

/// Where an accessor's elements lie in its buffer, checked to fit.
struct Elements {
    // Null for an accessor with no elements and for an attribute the primitive lacks; primitive()
    // tests it to choose its fallback.
    const unsigned char* data = nullptr;
    // stride is the distance in bytes from one element's start to the next, which exceeds the
    // element's size in interleaved buffers.
    std::size_t stride = 0, count = 0;
    int componentType = 0;
    bool normalized = false;
};

std::size_t componentBytes(int type) {
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return 2;
    case TINYGLTF_COMPONENT_TYPE_INT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return 4;
    default:
        return 0;
    }
}

Result<Elements> elements(const tinygltf::Model& model, int index, int type, int components,
                          std::initializer_list<int> componentTypes, const char* what) {
    using Out = Result<Elements>;
    const std::string name = std::string(what) + " accessor " + std::to_string(index);
    if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size())
        return Out::failure(name + " does not exist");
    const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(index)];
    if (a.type != type) return Out::failure(name + " has the wrong type");
    bool allowed = false;
    for (int t : componentTypes)
        allowed = allowed || t == a.componentType;
    if (!allowed) return Out::failure(name + " has a component type not read here");
    if (a.sparse.isSparse) return Out::failure(name + " is sparse, which is not read here");
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= model.bufferViews.size())
        return Out::failure(name + " has no buffer view");
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size())
        return Out::failure(name + " names a missing buffer");
    const std::vector<unsigned char>& bytes =
        model.buffers[static_cast<std::size_t>(view.buffer)].data;
    // Compares the length with the bytes left after the offset, as a sum of the two could
    // overflow: with 64 bytes and offset 48, a length up to 16 passes.
    if (view.byteOffset > bytes.size() || view.byteLength > bytes.size() - view.byteOffset)
        return Out::failure(name + ": its buffer view runs past the end of its buffer");
    const std::size_t element =
        componentBytes(a.componentType) * static_cast<std::size_t>(components);
    const std::size_t stride = view.byteStride ? view.byteStride : element;
    if (stride < element) return Out::failure(name + ": its stride is shorter than an element");
    Elements e;
    e.stride = stride;
    e.count = a.count;
    e.componentType = a.componentType;
    e.normalized = a.normalized;
    // Solved for count so that nothing multiplies out of range. With a view of 100 bytes, offset
    // 10, element 12 and stride 20, (100 - 10 - 12) / 20 is 3, so 4 elements fit: the last starts
    // at 70 and ends at 82.
    if (a.count > 0) {
        // The last element must end inside the view: offset + (count - 1) * stride + element.
        if (a.byteOffset > view.byteLength || element > view.byteLength - a.byteOffset ||
            (a.count - 1) > (view.byteLength - a.byteOffset - element) / stride)
            return Out::failure(name + " reads past the end of its buffer view");
        e.data = bytes.data() + view.byteOffset + a.byteOffset;
    }
    return Out(e);
}

// Does no bounds check: i must be below e.count, and c below the component count given to
// elements(). Byte 255 and short 65535 both become 1.0.
float readComponent(const Elements& e, std::size_t i, int c) {
    const unsigned char* p = e.data + i * e.stride;
    switch (e.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return p[c] / 255.0f;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t v;
        std::memcpy(&v, p + 2 * c, 2);
        return v / 65535.0f;
    }
    default: {
        float v;
        std::memcpy(&v, p + 4 * c, 4);
        return v;
    }
    }
}

// Widens to 32 bits; types other than unsigned byte and short are read as four bytes, so the
// accessor must be limited to index types first.
std::uint32_t readIndex(const Elements& e, std::size_t i) {
    const unsigned char* p = e.data + i * e.stride;
    switch (e.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return p[0];
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    default: {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    }
}

/// Builds the mesh node by node.
class Builder {
public:
    explicit Builder(const tinygltf::Model& model) : model_(model) {}

    // Visits a node and then its children, depth first, marking it before the descent so that a
    // cycle ends. A failure can leave mesh_ partly filled; readMesh then returns without taking
    // it.
    Status node(int index, const Matrix& parent) {
        if (index < 0 || static_cast<std::size_t>(index) >= model_.nodes.size())
            return Status::failure("node " + std::to_string(index) + " does not exist");
        // A node reached twice (a cycle, or shared children) is taken once.
        if (!visited_.insert(index).second) return {};
        const tinygltf::Node& n = model_.nodes[static_cast<std::size_t>(index)];
        const Matrix world = multiply(parent, localMatrix(n));
        // -1 is a node without a mesh, which still passes its transform on to its children. A mesh
        // used by two nodes is added twice, once with each transform.
        if (n.mesh >= 0) {
            if (static_cast<std::size_t>(n.mesh) >= model_.meshes.size())
                return Status::failure("node " + std::to_string(index) + " names a missing mesh");
            for (const tinygltf::Primitive& p :
                 model_.meshes[static_cast<std::size_t>(n.mesh)].primitives)
                if (Status s = primitive(p, world); !s) return s;
        } else if (n.mesh < -1) {
            return Status::failure("node " + std::to_string(index) + " names a missing mesh");
        }
        for (int child : n.children)
            if (Status s = node(child, world); !s) return s;
        return {};
    }

    // Moves the mesh out, so it is to be called once, after the last node().
    MeshData take() { return std::move(mesh_); }

private:
    Status primitive(const tinygltf::Primitive& p, const Matrix& world) {
        SubMesh sub{static_cast<std::uint32_t>(mesh_.indices.size()), 0};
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
            if (ne.count != pe.count)
                return Status::failure("normals and positions differ in count");
        }
        if (auto t = p.attributes.find("TEXCOORD_0"); t != p.attributes.end()) {
            auto uvs =
                elements(model_, t->second, TINYGLTF_TYPE_VEC2, 2,
                         {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                          TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
                         "uv");
            if (!uvs) return Status::failure(uvs.error());
            te = uvs.value();
            if (te.count != pe.count) return Status::failure("uvs and positions differ in count");
        }
        // Vertex numbers are stored in 32 bits; this keeps base and base + index within them.
        if (mesh_.positions.size() + pe.count > 0xffffffffu)
            return Status::failure("too many vertices");

        // glTF is right-handed; mirroring x makes it the engine's left-handed space, and
        // turns every triangle round (as does a node transform that mirrors).
        const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
        // Cofactors equal the inverse transpose times the determinant, so a negative one would
        // point normals the wrong way. The scale (-2, 1, 1) gives (1, -2, -2), negated to (-1, 2,
        // 2).
        std::array<double, 9> normalMatrix = cofactors(world);
        if (determinant(world) < 0)
            for (double& v : normalMatrix)
                v = -v;
        for (std::size_t i = 0; i < pe.count; ++i) {
            const double x = readComponent(pe, i, 0), y = readComponent(pe, i, 1),
                         z = readComponent(pe, i, 2);
            // The node transform comes first and the x mirror after: with a translation of 5 in x,
            // a point at x = 1 ends at -6.
            const Vector3 v{
                static_cast<float>(-(world[0] * x + world[4] * y + world[8] * z + world[12])),
                static_cast<float>(world[1] * x + world[5] * y + world[9] * z + world[13]),
                static_cast<float>(world[2] * x + world[6] * y + world[10] * z + world[14])};
            // Tested after narrowing, so a value too large for a float is refused along with NaN.
            if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
                return Status::failure("a position is not a finite number");
            mesh_.positions.push_back(v);
            Vector3 n{};
            if (ne.data) {
                const double a = readComponent(ne, i, 0), b = readComponent(ne, i, 1),
                             c = readComponent(ne, i, 2);
                const auto& m = normalMatrix;
                n = Vector3{static_cast<float>(-(m[0] * a + m[3] * b + m[6] * c)),
                            static_cast<float>(m[1] * a + m[4] * b + m[7] * c),
                            static_cast<float>(m[2] * a + m[5] * b + m[8] * c)};
                const float l = n.length();
                n = std::isfinite(l) && l > 0 ? n / l : Vector3::up();
            }
            mesh_.normals.push_back(n);
            Vector2 uv{};
            // v runs down from the top in glTF, so it is turned over: 0 becomes 1.
            if (te.data) uv = {readComponent(te, i, 0), 1.0f - readComponent(te, i, 1)};
            mesh_.uvs.push_back(uv);
        }

        // Lists the primitive's vertices in drawing order, so that the three modes below need not
        // care whether an index accessor was there.
        std::vector<std::uint32_t> order;
        if (p.indices >= 0) {
            auto indices = elements(model_, p.indices, TINYGLTF_TYPE_SCALAR, 1,
                                    {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                     TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                     TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
                                    "index");
            if (!indices) return Status::failure(indices.error());
            order.reserve(indices->count);
            for (std::size_t i = 0; i < indices->count; ++i) {
                const std::uint32_t index = readIndex(indices.value(), i);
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
        // Mirroring x once reverses each triangle, so it is swapped back; when the node mirrors as
        // well, the two cancel and the order stands.
        const bool flip = determinant(world) >= 0; // mirrored once by the axes already
        auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
            if (flip) std::swap(b, c);
            mesh_.indices.insert(mesh_.indices.end(), {base + a, base + b, base + c});
        };
        if (mode == kModeTriangles) {
            for (std::size_t i = 0; i + 2 < order.size(); i += 3)
                add(order[i], order[i + 1], order[i + 2]);
        } else if (mode == kModeStrip) {
            // Winding alternates along a strip, so odd triangles swap their first two corners: 4 5
            // 6 7 gives (4, 5, 6) and (6, 5, 7), before the flip.
            for (std::size_t i = 0; i + 2 < order.size(); ++i)
                if (i % 2 == 0)
                    add(order[i], order[i + 1], order[i + 2]);
                else
                    add(order[i + 1], order[i], order[i + 2]);
        } else {
            // A fan turns round its first vertex: 4 5 6 7 gives (4, 5, 6) and (4, 6, 7), before
            // the flip.
            for (std::size_t i = 1; i + 1 < order.size(); ++i)
                add(order[0], order[i], order[i + 1]);
        }
        sub.indexCount = static_cast<std::uint32_t>(mesh_.indices.size()) - sub.firstIndex;
        mesh_.subMeshes.push_back(sub);
        if (!ne.data) computeNormals(base, sub);
        return {};
    }

    // Each vertex's normal: the area-weighted sum of its triangles' (already in engine space).
    void computeNormals(std::uint32_t base, const SubMesh& sub) {
        for (std::uint32_t i = sub.firstIndex; i + 2 < sub.firstIndex + sub.indexCount; i += 3) {
            const std::uint32_t a = mesh_.indices[i], b = mesh_.indices[i + 1],
                                c = mesh_.indices[i + 2];
            const Vector3 n = cross(mesh_.positions[b] - mesh_.positions[a],
                                    mesh_.positions[c] - mesh_.positions[a]);
            for (std::uint32_t v : {a, b, c})
                mesh_.normals[v] = mesh_.normals[v] + n;
        }
        // Vertices from base onward belong to this primitive alone as long as no other has been
        // added yet. One that no triangle uses keeps a zero sum and gets up.
        for (std::size_t v = base; v < mesh_.normals.size(); ++v) {
            const float l = mesh_.normals[v].length();
            mesh_.normals[v] = std::isfinite(l) && l > 0 ? mesh_.normals[v] / l : Vector3::up();
        }
    }

    static double determinant(const Matrix& m) {
        return m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
               m[8] * (m[1] * m[6] - m[5] * m[2]);
    }

    // The cofactors of the upper 3x3 (column major): the inverse transpose up to a scale,
    // which is what normals need, and defined even for a singular matrix.
    static std::array<double, 9> cofactors(const Matrix& m) {
        auto at = [&](int r, int c) { return m[static_cast<std::size_t>(c * 4 + r)]; };
        std::array<double, 9> out{};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                // Cyclic neighbours carry the cofactor's sign: for r 0 and c 1 they are rows 1, 2
                // and columns 2, 0, which swaps the two products.
                const int r0 = (r + 1) % 3, r1 = (r + 2) % 3, c0 = (c + 1) % 3, c1 = (c + 2) % 3;
                out[static_cast<std::size_t>(c * 3 + r)] =
                    at(r0, c0) * at(r1, c1) - at(r0, c1) * at(r1, c0);
            }
        return out;
    }

    const tinygltf::Model& model_;
    std::unordered_set<int> visited_;
    MeshData mesh_;
};

/// What the parser may read: files inside the assets folder, of a bounded size.
struct Files {
    std::filesystem::path assetsDir;
};

// is_regular_file is asked only about paths inside the folder, and its errors give false rather
// than an exception.
bool fileExists(const std::string& file, void* user) {
    const auto& files = *static_cast<const Files*>(user);
    std::error_code error;
    return staysInside(files.assetsDir, file) && std::filesystem::is_regular_file(file, error);
}

// Hands the path back unchanged: no home folder or variables are expanded.
std::string expandPath(const std::string& path, void*) {
    return path;
}

bool readFile(std::vector<unsigned char>* out, std::string* err, const std::string& file,
              void* user) {
    const auto& files = *static_cast<const Files*>(user);
    if (!staysInside(files.assetsDir, file)) {
        if (err) *err += "outside the assets folder";
        return false;
    }
    // Not a recursive call: this callback takes four arguments, so two pick another overload.
    Result<std::string> bytes = readFile(file, FileKind::Model);
    if (!bytes) {
        if (err) *err += bytes.error();
        return false;
    }
    out->assign(bytes->begin(), bytes->end());
    return true;
}

// Refuses each write; the parser is used here only to load.
bool writeFile(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

// Trailing newlines and spaces go first, then all that follows the first line, so a parser message
// of several lines keeps its first. Text that is empty by then gets a general message.
std::string firstLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    if (auto end = text.find('\n'); end != std::string::npos) text.resize(end);
    return text.empty() ? "it cannot be parsed" : text;
}

} // namespace

Result<MeshData> readMesh(std::string_view bytes, const std::filesystem::path& file,
                          const std::filesystem::path& assetsDir) {
    using Out = Result<MeshData>;
    // Reaches the callbacks as their user pointer, so it must live until the load returns.
    Files files{assetsDir};
    tinygltf::TinyGLTF parser;
    parser.SetFsCallbacks({&fileExists, &expandPath, &readFile, &writeFile, &files});
    tinygltf::Model model;
    std::string error, warning;
    // The folder of the model itself, against which the parser resolves the relative names of
    // buffers.
    const std::string base = file.parent_path().string();
    // A binary model opens with the four bytes glTF; the content decides, not the file's
    // extension.
    const bool binary = bytes.size() >= 4 && bytes.substr(0, 4) == "glTF";
    const bool read =
        binary ? parser.LoadBinaryFromMemory(&model, &error, &warning,
                                             reinterpret_cast<const unsigned char*>(bytes.data()),
                                             static_cast<unsigned>(bytes.size()), base)
               : parser.LoadASCIIFromString(&model, &error, &warning, bytes.data(),
                                            static_cast<unsigned>(bytes.size()), base);
    // The warning stands in when the parser fails without an error text.
    if (!read) return Out::failure(firstLine(error.empty() ? warning : error));

    Builder builder(model);
    std::vector<int> roots;
    // Draws the default scene; when that is unset or out of range, the first scene is taken
    // instead.
    if (!model.scenes.empty()) {
        const std::size_t scene =
            model.defaultScene >= 0 &&
                    static_cast<std::size_t>(model.defaultScene) < model.scenes.size()
                ? static_cast<std::size_t>(model.defaultScene)
                : 0;
        roots = model.scenes[scene].nodes;
    } else {
        // Without scenes, the roots are the nodes that no node lists as a child: if 0 holds 2
        // among nodes 0, 1 and 2, the roots are 0 and 1. A child index out of range is skipped
        // here and reported by node() when it gets there.
        std::vector<bool> child(model.nodes.size(), false);
        for (const tinygltf::Node& n : model.nodes)
            for (int c : n.children)
                if (c >= 0 && static_cast<std::size_t>(c) < child.size())
                    child[static_cast<std::size_t>(c)] = true;
        for (std::size_t i = 0; i < model.nodes.size(); ++i)
            if (!child[i]) roots.push_back(static_cast<int>(i));
    }
    for (int root : roots)
        if (Status s = builder.node(root, kIdentity); !s) return Out::failure(s.error());
    MeshData mesh = builder.take();
    // Points, lines and primitives of fewer than three indices add no indices, and a model without
    // roots ends here too.
    if (mesh.indices.empty()) return Out::failure("it holds no triangles");
    return Out(std::move(mesh));
}

} // namespace hh::gltf
