// Model files from arbitrary bytes, through the renderer's reader: text or binary, with
// buffers and pictures inline (external files are refused outside an assets folder that does
// not exist), and the pictures gathered through the renderer's decoder. Nothing may crash,
// hang, leak, trip a sanitizer or ask for more memory than the model limits allow; a refusal
// is a normal outcome. Seeds: the committed models, and the hostile shapes GltfMeshFuzz.py
// writes.
#include "platform/render/ModelLimits.hpp"
#include "platform/render/gl/GlModelTextures.hpp"
#include "platform/render/gltf/GltfMesh.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path assets = "/nonexistent-hillhaul-fuzz-assets";
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto mesh = hh::gltf::readMesh(bytes, assets / "models" / "fuzz.glb", assets);
    if (!mesh) return 0;
    (void)mesh->bounds();
    std::size_t budget = hh::modelLimits::kTextureBytes;
    for (const hh::MeshPicture& picture : mesh->pictures)
        (void)hh::decodeModelPicture(picture.bytes, budget);
    return 0;
}
