#pragma once

#include "platform/core/Result.hpp"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace hh {

/// Creates `folder` and every missing folder above it, each readable by its owner only
/// (0700) whatever the umask. Folders that already exist keep their mode.
[[nodiscard]] Status createPrivateFolders(const std::filesystem::path& folder);

/// Creates `file` empty and readable by its owner only (0600) whatever the umask, unless it
/// exists already (then it is left as it is). A symbolic link under the name is refused,
/// never followed.
[[nodiscard]] Status createPrivateFile(const std::filesystem::path& file);

/// Whether `path` is a symbolic link itself (whatever it points to, or if it points nowhere).
bool isSymbolicLink(const std::filesystem::path& path);

/// Takes every permission but the owner's read and write away from an existing file (no
/// wider than 0600); a missing file is no error.
[[nodiscard]] Status restrictToOwner(const std::filesystem::path& file);

/// Makes the folder's entries (new files, renames) durable: fsync on the folder itself.
[[nodiscard]] Status syncFolder(const std::filesystem::path& folder);

/// Writes `bytes` as the file `name` of `folder` (made 0700 when missing), 0600, through a
/// temporary file beside it that is made exclusively and renamed over it, so that a crash
/// leaves the old file or the new one. Nothing is written through a symbolic link: the folder
/// and the file must not be links (refused), and a link under the temporary name is removed,
/// never followed. Durable on return.
[[nodiscard]] Status replacePrivateFile(const std::filesystem::path& folder, std::string_view name,
                                        std::string_view bytes);

/// The bytes of the file `name` of `folder`, refusing symbolic links (folder or file),
/// anything but a regular file, and a file of more than `limit` bytes.
[[nodiscard]] Result<std::string> readPrivateFile(const std::filesystem::path& folder,
                                                  std::string_view name, std::size_t limit);

} // namespace hh
