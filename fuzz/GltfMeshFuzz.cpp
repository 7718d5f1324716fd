// Model files from arbitrary bytes, through the renderer's reader: text or binary, with
// buffers inline (external files are refused outside an assets folder that does not exist).
// Nothing may crash, hang, leak or trip a sanitizer; a refusal is a normal outcome.
#include "platform/render/gltf/GltfMesh.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path assets = "/nonexistent-hillhaul-fuzz-assets";
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto mesh = hh::gltf::readMesh(bytes, assets / "models" / "fuzz.glb", assets);
    if (mesh) (void)mesh->bounds();
    return 0;
}
