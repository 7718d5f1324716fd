#pragma once

#include "platform/core/Result.hpp"

#include <filesystem>

namespace hh {

/// Creates `folder` and every missing folder above it, each readable by its owner only
/// (0700) whatever the umask. Folders that already exist keep their mode.
[[nodiscard]] Status createPrivateFolders(const std::filesystem::path& folder);

/// Creates `file` empty and readable by its owner only (0600) whatever the umask, unless it
/// exists already (then it is left as it is).
[[nodiscard]] Status createPrivateFile(const std::filesystem::path& file);

/// Takes every permission but the owner's read and write away from an existing file (no
/// wider than 0600); a missing file is no error.
[[nodiscard]] Status restrictToOwner(const std::filesystem::path& file);

/// Makes the folder's entries (new files, renames) durable: fsync on the folder itself.
[[nodiscard]] Status syncFolder(const std::filesystem::path& folder);

} // namespace hh
