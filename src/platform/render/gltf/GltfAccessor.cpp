/*
 * Turns a glTF accessor index into a checked pointer, stride and count, and then reads single
 * values out of it. The checks go from accessor to buffer view to buffer, and the first that fails
 * returns a message naming the accessor. The readers check nothing themselves, so they must be
 * given an Elements that came from a successful call, with an element number below its count.
 */
#include "platform/render/gltf/GltfAccessor.hpp"

#include <cstring>
#include <string>

namespace hh::gltf {

namespace {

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

} // namespace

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
    // The length is compared with what remains after the offset, because adding the two could
    // wrap: with 100 bytes and offset 60, at most 40 may follow.
    if (view.byteOffset > bytes.size() || view.byteLength > bytes.size() - view.byteOffset)
        return Out::failure(name + ": its buffer view runs past the end of its buffer");
    const std::size_t element =
        componentBytes(a.componentType) * static_cast<std::size_t>(components);
    // A stride of 0 means tightly packed, so elements of three floats lie 12 bytes apart.
    const std::size_t stride = view.byteStride ? view.byteStride : element;
    if (stride < element) return Out::failure(name + ": its stride is shorter than an element");
    Elements e;
    e.stride = stride;
    e.count = a.count;
    e.componentType = a.componentType;
    e.normalized = a.normalized;
    // Subtracting and dividing keeps the test free of overflow. With a view of 40 bytes, offset 4,
    // element and stride 12, (40 - 4 - 12) / 12 is 2, so 3 elements fit and a fourth does not.
    if (a.count > 0) {
        // The last element must end inside the view: offset + (count - 1) * stride + element.
        if (a.byteOffset > view.byteLength || element > view.byteLength - a.byteOffset ||
            (a.count - 1) > (view.byteLength - a.byteOffset - element) / stride)
            return Out::failure(name + " reads past the end of its buffer view");
        e.data = bytes.data() + view.byteOffset + a.byteOffset;
    }
    return Out(e);
}

float readComponent(const Elements& e, std::size_t i, int c) {
    const unsigned char* p = e.data + i * e.stride;
    switch (e.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return p[c] / 255.0f;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t v;
        // Copied out because the bytes need not be aligned for a wider type.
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

// Reads four bytes for any type but unsigned byte and short, so the caller must have limited the
// accessor to index types.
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

} // namespace hh::gltf
