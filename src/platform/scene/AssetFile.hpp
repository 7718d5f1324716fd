#pragma once

#include "platform/core/ReadOnlyFile.hpp"
#include "platform/core/Result.hpp"
#include "platform/scene/AssetPath.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace hh {

class SceneContext;

/// Whether `file`, followed through every symlink (the missing tail of its path taken as
/// written), stays inside the assets folder (followed likewise).
bool staysInside(const std::filesystem::path& assetsDir, const std::filesystem::path& file);

/// The description file NAME.json that `folder` lists under exactly that name: a regular
/// file whose real path stays inside the assets folder, so no name can reach anywhere else.
Result<std::filesystem::path> namedFile(const std::filesystem::path& assetsDir,
                                        const std::filesystem::path& folder, std::string_view name);

/// One spelling per file, for caches keyed by file: absolute, without "." or "x/.." steps
/// (the path as it is when it cannot be made absolute).
std::filesystem::path absoluteNormal(const std::filesystem::path& path);

/// The file an asset path names, when the path is relative, never steps up ("..") and, with
/// symlinks followed, stays inside the assets folder. A file not there yet is fine.
Result<std::filesystem::path> resolveAsset(const std::filesystem::path& assetsDir,
                                           std::string_view relative);

/// Reads the asset file a scene field names through ReadOnlyFile: inside the assets folder,
/// regular, no larger than its kind allows nor than `maxBytes`. Messages name it by its
/// asset path.
Result<std::string> readAsset(const SceneContext& context, const AssetPath& asset, FileKind kind,
                              std::uint64_t maxBytes = UINT64_MAX);

} // namespace hh
