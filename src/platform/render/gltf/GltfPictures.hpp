#pragma once

#include "platform/render/PrimitiveMesh.hpp"
#include "platform/render/gltf/ExternalFiles.hpp"

#include "platform/render/gltf/TinyGltf.hpp"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace hh::gltf {

/// The pictures of a model's base colour textures, gathered once each as sub-meshes ask for
/// them: from a buffer view, from a data URI (decoded by the parser, handed over by
/// `keepDataUri`) or from a file beside the model. A picture that cannot be had is kept with
/// the reason, never fails the model: its sub-meshes draw with the stand-in texture.
class GltfPictures {
public:
    /// `folder` is the model file's own; external pictures are read through `files`. Unless
    /// `gather`, nothing is kept and no material has a picture.
    GltfPictures(std::filesystem::path folder, ExternalFiles& files, bool gather)
        : folder_(std::move(folder)), files_(files), gather_(gather) {}

    /// The parser's image callback (tinygltf's LoadImageData): keeps what a data URI held,
    /// for `gather`; buffer-view pictures are cut from their buffer later, checked.
    static bool keepDataUri(tinygltf::Image* image, int index, std::string* error,
                            std::string* warning, int width, int height, const unsigned char* bytes,
                            int size, void* self);

    /// The index in `pictures()` of the picture material `material` draws its base colour
    /// with (texture coordinates 0 only), or -1 when it has none.
    int forMaterial(const tinygltf::Model& model, int material);

    std::vector<MeshPicture> take() { return std::move(pictures_); }

private:
    MeshPicture gather(const tinygltf::Model& model, int image);

    std::filesystem::path folder_;
    ExternalFiles& files_;
    bool gather_;
    std::map<int, std::string> dataUris_; ///< by image index
    std::set<int> tooLargeUris_;          ///< data URIs past modelLimits::kPictureBytes
    std::map<int, int> gathered_;         ///< image index to picture index
    std::vector<MeshPicture> pictures_;
};

} // namespace hh::gltf
