/*
 * Reads the files a model names beside it, refusing paths outside the assets folder and charging
 * each successful read to one byte budget shared over the object's whole life.
 */
#include "platform/render/gltf/ExternalFiles.hpp"

#include "platform/core/ReadOnlyFile.hpp"
#include "platform/render/ModelLimits.hpp"
#include "platform/scene/AssetFile.hpp"

#include <algorithm>

namespace hh::gltf {

ExternalFiles::ExternalFiles(std::filesystem::path assetsDir)
    : assetsDir_(std::move(assetsDir)), left_(modelLimits::kExternalBytes) {}

bool ExternalFiles::exists(const std::filesystem::path& file) const {
    std::error_code error;
    return staysInside(assetsDir_, file) && std::filesystem::is_regular_file(file, error);
}

Result<std::string> ExternalFiles::read(const std::filesystem::path& file, std::size_t limit) {
    using Out = Result<std::string>;
    if (!staysInside(assetsDir_, file)) return Out::failure("is outside the assets folder");
    const std::size_t allowed = std::min(limit, left_);
    auto opened = ReadOnlyFile::open(file, FileKind::Model, std::string());
    if (!opened) return Out::failure(opened.error());
    Result<std::string> bytes = opened->readAll(allowed);
    std::error_code error;
    // When the budget was the tighter cap, a failed read of a regular file is blamed on the total:
    // with a limit of 100 and 30 left, `allowed` is 30.
    if (!bytes && allowed < limit && std::filesystem::is_regular_file(file, error))
        return Out::failure("takes what the model reads beside it past the limit of " +
                            std::to_string(modelLimits::kExternalBytes) + " bytes");
    // A failed read costs nothing.
    if (bytes) left_ -= bytes->size();
    return bytes;
}

} // namespace hh::gltf
