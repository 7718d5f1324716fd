/*
 * Collects the image bytes behind base colour textures in two phases. During the parse,
 * keepDataUri stores decoded data-URI bytes by image index, or marks the index as too large.
 * Afterwards forMaterial follows material to texture to image, and gather fetches the bytes from a
 * buffer view, from that store or from a file. An image is gathered at most once, even when it
 * fails, so sub-meshes that use it share one index. The parse must come before the first
 * forMaterial, and take() after the last, since it moves the list out.
 */
#include "platform/render/gltf/GltfPictures.hpp"

#include "platform/render/ModelLimits.hpp"

namespace hh::gltf {

namespace {

constexpr std::size_t kPictureBytes = modelLimits::kPictureBytes;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A URI's path with its %XX escapes replaced by the bytes they stand for.
std::string unescape(const std::string& uri) {
    std::string out;
    for (std::size_t i = 0; i < uri.size(); ++i) {
        // The bound keeps both digits inside the string. "%20" becomes 2 * 16 + 0 = 32, a space,
        // while a cut-off "%4" or a non-hex "%zz" is copied as written.
        const int high = i + 2 < uri.size() && uri[i] == '%' ? hexDigit(uri[i + 1]) : -1;
        const int low = high >= 0 ? hexDigit(uri[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += uri[i];
        }
    }
    return out;
}

std::string tooLarge() {
    return "is larger than the limit of " + std::to_string(kPictureBytes) + " bytes";
}

} // namespace

bool GltfPictures::keepDataUri(tinygltf::Image* image, int index, std::string*, std::string*, int,
                               int, const unsigned char* bytes, int size, void* self) {
    // Called for buffer-view pictures too, with a range the parser has not checked: those
    // bytes are not touched here.
    auto& pictures = *static_cast<GltfPictures*>(self);
    // Returns true even when nothing is kept, because false would make the parser fail the whole
    // model.
    if (!pictures.gather_ || image->bufferView >= 0 || size <= 0) return true;
    std::string& kept = pictures.dataUris_[index];
    if (static_cast<std::size_t>(size) <= kPictureBytes) {
        kept.assign(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    } else {
        kept.clear();
        pictures.tooLargeUris_.insert(index);
    }
    return true;
}

int GltfPictures::forMaterial(const tinygltf::Model& model, int material) {
    if (!gather_ || material < 0 || static_cast<std::size_t>(material) >= model.materials.size())
        return -1;
    const tinygltf::TextureInfo& info =
        model.materials[static_cast<std::size_t>(material)].pbrMetallicRoughness.baseColorTexture;
    if (info.index < 0 || info.texCoord != 0 ||
        static_cast<std::size_t>(info.index) >= model.textures.size())
        return -1;
    const int image = model.textures[static_cast<std::size_t>(info.index)].source;
    if (image < 0 || static_cast<std::size_t>(image) >= model.images.size()) return -1;
    // Also needed for correctness: gather moves data-URI bytes out of dataUris_, so a second run
    // for the same image would find them gone.
    if (auto found = gathered_.find(image); found != gathered_.end()) return found->second;
    pictures_.push_back(gather(model, image));
    const int index = static_cast<int>(pictures_.size()) - 1;
    gathered_.emplace(image, index);
    return index;
}

MeshPicture GltfPictures::gather(const tinygltf::Model& model, int index) {
    const tinygltf::Image& image = model.images[static_cast<std::size_t>(index)];
    MeshPicture picture;
    picture.name = "picture " + std::to_string(index);
    if (!image.name.empty()) picture.name += " '" + image.name + "'";
    auto fail = [&](std::string why) {
        picture.error = std::move(why);
        return picture;
    };
    if (image.bufferView >= 0) {
        if (static_cast<std::size_t>(image.bufferView) >= model.bufferViews.size())
            return fail("names a missing buffer view");
        const tinygltf::BufferView& view =
            model.bufferViews[static_cast<std::size_t>(image.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size())
            return fail("names a missing buffer");
        const std::vector<unsigned char>& buffer =
            model.buffers[static_cast<std::size_t>(view.buffer)].data;
        // The offset is tested first so that the subtraction cannot wrap, and no sum is formed
        // that could overflow. With a 100-byte buffer and offset 90, a length of 20 exceeds the
        // remaining 10 and is refused.
        if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
            return fail("runs past the end of its buffer");
        if (view.byteLength > kPictureBytes) return fail(tooLarge());
        picture.bytes.assign(reinterpret_cast<const char*>(buffer.data()) + view.byteOffset,
                             view.byteLength);
    } else if (tooLargeUris_.contains(index)) {
        return fail(tooLarge());
    } else if (auto kept = dataUris_.find(index); kept != dataUris_.end()) {
        picture.bytes = std::move(kept->second);
    } else if (!image.uri.empty()) {
        const std::string path = unescape(image.uri);
        const std::string::size_type colon = path.find(':'), slash = path.find('/');
        if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos ||
            (colon != std::string::npos && colon < slash) ||
            std::filesystem::path(path).is_absolute())
            return fail("names '" + image.uri + "', which is not a file beside the model");
        auto bytes = files_.read(folder_ / path, kPictureBytes);
        if (!bytes) return fail("'" + image.uri + "' " + bytes.error());
        picture.bytes = std::move(bytes.value());
    }
    // Reached by an image with no source at all, an empty buffer view or an empty file.
    if (picture.bytes.empty()) return fail("has no bytes");
    return picture;
}

} // namespace hh::gltf
