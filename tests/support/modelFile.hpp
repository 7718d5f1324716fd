#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <string>

namespace hh::test {

/// A binary model container (.glb) of the JSON `text` and the binary chunk `binary`, each
/// padded to four bytes as the format asks.
inline std::string glbOfText(std::string text, std::string binary = "") {
    text.append((4 - text.size() % 4) % 4, ' ');
    binary.append((4 - binary.size() % 4) % 4, '\0');
    auto word = [](std::uint32_t v) {
        std::string bytes(4, '\0');
        std::memcpy(bytes.data(), &v, 4); // the format is little-endian, as is every target
        return bytes;
    };
    std::string chunks = word(static_cast<std::uint32_t>(text.size())) + "JSON" + text;
    if (!binary.empty())
        chunks +=
            word(static_cast<std::uint32_t>(binary.size())) + std::string("BIN\0", 4) + binary;
    return "glTF" + word(2) + word(static_cast<std::uint32_t>(12 + chunks.size())) + chunks;
}

/// A binary model container (.glb) of `document` and the binary chunk `binary`.
inline std::string glbFile(const nlohmann::json& document, std::string binary = "") {
    return glbOfText(document.dump(), std::move(binary));
}

/// The bytes of `values`.
inline std::string floatBytes(std::initializer_list<float> values) {
    std::string bytes(values.size() * 4, '\0');
    std::memcpy(bytes.data(), values.begin(), bytes.size());
    return bytes;
}

/// A model of one node drawing one triangle (positions at the start of buffer 0, `vertices`
/// of them), with `extra` merged into its document (materials, images, more nodes).
inline nlohmann::json triangleModel(std::size_t bufferBytes, int vertices = 3,
                                    const nlohmann::json& extra = nlohmann::json::object()) {
    nlohmann::json model = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {{{"mesh", 0}}}},
        {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", 0}}}}}}}}},
        {"buffers", {{{"byteLength", bufferBytes}}}},
        {"bufferViews", {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", vertices * 12}}}},
        {"accessors",
         {{{"bufferView", 0}, {"componentType", 5126}, {"count", vertices}, {"type", "VEC3"}}}}};
    model.update(extra);
    return model;
}

} // namespace hh::test
