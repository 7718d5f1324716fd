#pragma once

#include "platform/core/Result.hpp"

#include <cstddef>
#include <filesystem>
#include <string>

namespace hh::gltf {

/// The files one model reads beside it (buffers, pictures): regular files inside the assets
/// folder, each of a bounded size, and all of them together at most
/// modelLimits::kExternalBytes, however many times the model names the same file.
class ExternalFiles {
public:
    explicit ExternalFiles(std::filesystem::path assetsDir);

    /// Whether `file` is a regular file inside the assets folder.
    bool exists(const std::filesystem::path& file) const;
    /// Reads `file` of at most `limit` bytes, and counts it against what is left.
    [[nodiscard]] Result<std::string> read(const std::filesystem::path& file, std::size_t limit);

private:
    std::filesystem::path assetsDir_;
    std::size_t left_;
};

} // namespace hh::gltf
